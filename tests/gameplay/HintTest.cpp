/*
 * Plays a level's hint, a pulsing line and a hand that walks along it, in a headless world and
 * checks when each part shows, moves or fades. A test first stores a level number in the player
 * prefs, then builds the hint from inline JSON and keeps pointers to its two components. From
 * there it acts through finger strokes, bus events or passing time, and reads active flags, the
 * hand's position or the line's alpha. Level 1 is the tutorial case, where both parts show at
 * once; level 2 is the case where they stay hidden until an event asks for them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "engine/render/LineRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "gameplay/Character.h"
#include "gameplay/GameHint.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/internal/HandTutorial.h"
#include "level/GameManager.h"

namespace {

// A level's hint as levels write it: the pulsing line and the hand that walks it.
constexpr const char* kHint = R"({"root": {"children": [
  {"id": "hint", "name": "GameHint", "components": [{"type": "GameHint", "fields": {}}],
   "children": [{"id": "line", "name": "HintLine", "components": [{"type": "LineRenderer",
     "fields": {"positions": [[0, 0], [0, 3]], "colors": ["#FFFFFF", "#FFFFFF"], "alphas": [1, 1]}}]}]},
  {"id": "hand", "name": "Hand", "components": [
    {"type": "SpriteRenderer", "fields": {"sprite": "Hand"}},
    {"type": "HandTutorial", "fields": {"_hand": {"ref": "hand"}, "lineRenderer": {"ref": "line"}}}]}
]}})";

// Two characters, two lines: the hand is a child of the hint, as in the levels.
constexpr const char* kTwoLineHint = R"({"root": {"children": [
  {"id": "hint", "name": "GameHint", "components": [{"type": "GameHint", "fields": {}}],
   "children": [
     {"id": "line0", "components": [{"type": "LineRenderer",
       "fields": {"positions": [[-1, 0], [-1, 3]], "colors": ["#FFFFFF", "#FFFFFF"], "alphas": [1, 1]}}]},
     {"id": "line1", "components": [{"type": "LineRenderer",
       "fields": {"positions": [[1, 0], [1, 3]], "colors": ["#FFFFFF", "#FFFFFF"], "alphas": [1, 1]}}]},
     {"id": "hand", "name": "Hand", "components": [
       {"type": "SpriteRenderer", "fields": {"sprite": "Hand"}},
       {"type": "HandTutorial", "fields": {"_hand": {"ref": "hand"}, "lineRenderer": {"ref": "line0"}}}]}]}
]}})";

// The pointers below are borrowed from objects the world owns, and stay null until
// SpawnHintAtLevel has run.
class HintTest : public GameplayFixture {
protected:
    // The level and the GameManager are in place before the hint is instantiated, so its
    // components find both from their first frame on. The function returns void because the ASSERT
    // macros need that.
    void SpawnHintAtLevel(int level, const char* json = kHint) {
        engine::PlayerPrefs::SetInt("data_level", level);
        world.CreateObject("GameManager").AddComponent<GameManager>();
        auto parsed = engine::Template::Parse(json, "Hint", GameTestRegistry());
        ASSERT_TRUE(parsed) << parsed.error;
        parsed.value->Instantiate(world);
        RunFrames(1);
        // The whole world is searched because the hand is a sibling of the hint in kHint but a
        // child of it in kTwoLineHint. Inactive objects have to turn up as well: at level 2 both
        // are already switched off here.
        for (const auto& object : world.Objects()) {
            if (auto* h = object->GetComponent<GameHint>())
                hint = h;
            if (auto* h = object->GetComponent<HandTutorial>())
                hand = h;
        }
        ASSERT_TRUE(hint && hand);
    }
    // Reads only the first alpha key, which serves as the measure of the pulse for the whole line.
    float HintAlpha() const { return hint->LineHint()->ColorGradient().AlphaKeys().front().alpha; }

    GameHint* hint = nullptr;
    HandTutorial* hand = nullptr;
};

TEST_F(HintTest, LevelOneShowsBothAndTheFirstPressHidesOnlyTheHand) {
    SpawnHintAtLevel(1);
    EXPECT_TRUE(hint->Object().ActiveSelf());
    EXPECT_TRUE(hand->Object().ActiveSelf());
    // The level 1 walk takes 1.1 s a line, against 2.5 s for a hand requested at level 2.
    EXPECT_FLOAT_EQ(hand->_timeMove, 1.1f);
    engine::Vec2 handStart = hand->GetTransform().Position();
    // Half a second is less than half of a 1.1 s walk, so the hand is caught on its way and not
    // back at its start.
    RunFor(0.5);
    EXPECT_NE(hand->GetTransform().Position(), handStart) << "the hand walks the hint line";

    Spawn("Prefabs/LineFalse").SetName("LineFalse");
    Character* men = Spawn("Prefabs/Men", {-1.5f, -2.0f}).GetComponent<Character>();
    ASSERT_NE(men, nullptr);
    RunFrames(1);
    Finger().Press(men->GetTransform().Position() + engine::Vec2{0.0f, 0.45f});

    EXPECT_FALSE(hand->Object().ActiveSelf());
    EXPECT_TRUE(hint->Object().ActiveSelf());
    // Sampled after the press, so a later change proves that the pulse outlived it.
    float before = HintAlpha();
    RunFrames(5);
    EXPECT_NE(HintAlpha(), before) << "the hint keeps pulsing";
}

// A stroke released short of its toilet brings the tutorial hand back, every
// time, until a line is completed; a hand that was never shown stays hidden.
class HandReturnTest : public HintTest {
protected:
    void SpawnMen() {
        Spawn("Prefabs/LineFalse").SetName("LineFalse");
        men = Spawn("Prefabs/Men", {-1.5f, -2.0f}).GetComponent<Character>();
        ASSERT_NE(men, nullptr);
        RunFrames(1);
    }
    // From the man's body into the open, released there.
    void FailedStroke() {
        // For a man at (-1.5, -2) the stroke starts at (-1.5, -1.55), passes (-0.9, -0.95) and
        // ends at (-0.3, -0.55).
        const engine::Vec2 body = men->GetTransform().Position() + engine::Vec2{0.0f, 0.45f};
        Finger().Press(body);
        Finger().MoveThrough({body + engine::Vec2{0.6f, 0.6f}, body + engine::Vec2{1.2f, 1.0f}});
        EXPECT_FALSE(hand->Object().ActiveSelf()) << "the press hides the hand";
        Finger().Release();
        // The hand's return is judged only after these two frames, not at the moment of release.
        RunFrames(2);
    }
    Character* men = nullptr;
};

TEST_F(HandReturnTest, InTheTutorialTheHandWalksAgainAfterEachFailedStrokeUntilALineIsCompleted) {
    SpawnHintAtLevel(1);
    SpawnMen();
    FailedStroke();
    ASSERT_TRUE(hand->Object().ActiveSelf()) << "the hand is back";
    // Taken after the hand is back, so the next check shows that it walks again and is not merely
    // visible.
    const engine::Vec2 before = hand->GetTransform().Position();
    RunFor(0.3);
    EXPECT_NE(hand->GetTransform().Position(), before) << "and walks the hint line";

    FailedStroke();
    EXPECT_TRUE(hand->Object().ActiveSelf()) << "again after a second failure";

    // The stroke that follows fails just like the earlier ones; the event is the only difference,
    // so it must be what keeps the hand away.
    EventManager::EmitEvent(EventConstants::ACTIVE_LINE);  // what a completed line sends
    FailedStroke();
    EXPECT_FALSE(hand->Object().ActiveSelf()) << "a completed line ends the tutorial";
}

TEST_F(HandReturnTest, AHandThatWasNeverShownStaysHiddenAfterAFailedStroke) {
    SpawnHintAtLevel(2);
    SpawnMen();
    FailedStroke();
    EXPECT_FALSE(hand->Object().ActiveSelf());
}

TEST_F(HintTest, ThePulseFadesBetweenAFifthAndFullWithinAboutASecond) {
    SpawnHintAtLevel(1);
    // The seeds sit at the opposite ends of the alpha range, so real samples can only pull them
    // apart.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 66; ++frame) {
        RunFrames(1);
        lowest = std::min(lowest, HintAlpha());
        highest = std::max(highest, HintAlpha());
    }
    // The lowest point may fall between two frames, hence the tolerance; full alpha has to be met
    // exactly.
    EXPECT_NEAR(lowest, 0.2f, 0.03f);
    EXPECT_FLOAT_EQ(highest, 1.0f);
}

TEST_F(HintTest, LaterLevelsWaitForTheHintRequest) {
    SpawnHintAtLevel(2);
    EXPECT_FALSE(hint->Object().ActiveSelf());
    EXPECT_FALSE(hand->Object().ActiveSelf());

    EventManager::EmitEvent(EventConstants::ACTIVE_HINT);
    EventManager::EmitEvent(EventConstants::ACTIVE_HAND_HINT);
    // No frame runs between the events and these checks, so both objects must be switched on while
    // the events are being emitted.
    EXPECT_TRUE(hint->Object().ActiveSelf());
    EXPECT_TRUE(hand->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(hand->_timeMove, 2.5f);

    EventManager::EmitEvent(EventConstants::COMPLETE_DRAWING);
    EventManager::EmitEvent(EventConstants::ACTIVE_HAND_HINT);
    EXPECT_TRUE(hand->Object().ActiveSelf()) << "a request after drawing shows the hand again";
}

TEST_F(HintTest, EveryLinePulsesAndTheHandWalksEachInTurn) {
    // The hand's own field names only line0, so reaching x = 1 shows that it also takes the hint's
    // other line.
    SpawnHintAtLevel(1, kTwoLineHint);
    const auto lines = GameHint::LinesOf(hint->Object());
    ASSERT_EQ(lines.size(), 2u);
    auto alpha = [](engine::LineRenderer* line) { return line->ColorGradient().AlphaKeys().front().alpha; };
    std::vector<float> xs;
    for (int frame = 0; frame < 150; ++frame) {
        RunFrames(1);
        EXPECT_FLOAT_EQ(alpha(lines[0]), alpha(lines[1])) << "both lines pulse together, frame " << frame;
        xs.push_back(hand->GetTransform().Position().x);
    }
    // 1.1 s per line in level 1: the first walk follows x = -1, the second x = 1.
    EXPECT_NEAR(xs[30], -1.0f, 0.01f);
    // At 60 frames per second sample 30 lies near 0.5 s, inside the first walk, and sample 100
    // near 1.7 s, inside the second, which lasts from 1.1 to 2.2 s.
    EXPECT_NEAR(xs[100], 1.0f, 0.01f);
}

}  // namespace
