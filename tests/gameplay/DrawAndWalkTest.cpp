/*
 * Plays the game's central loop with a simulated finger: draw a line from a character to a toilet,
 * then watch the character walk along it. The fixture spawns prefabs, registers both characters
 * with a level and counts win events; tests draw, advance frames and inspect the characters,
 * toilets, lines and GameManager. Most results appear only after further frames, so the order of
 * drawing, running and checking matters. The flick tests at the end bypass the finger helper and
 * queue raw input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventCallback.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "engine/render/LineRenderer.h"
#include "gameplay/Character.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/Toilet.h"
#include "gameplay/internal/DrawLine.h"
#include "gameplay/internal/LineTest.h"
#include "level/GameManager.h"
#include "level/LevelObj.h"

namespace {

using engine::Vec2;

// A two-character level built from the shipped prefabs: the man at the left,
// the girl at the right, each with a toilet straight above.
class DrawAndWalkTest : public GameplayFixture {
protected:
    static constexpr Vec2 kMenAt{-1.5f, -2.0f};
    static constexpr Vec2 kGirlAt{1.5f, -2.0f};
    static constexpr Vec2 kMenToiletAt{-1.5f, 2.0f};
    static constexpr Vec2 kGirlToiletAt{1.5f, 2.0f};
    // Strokes start here and not at the feet, which are the character's position.
    static constexpr Vec2 kBody{0.0f, 0.45f};  // the centre of a character's collider

    DrawAndWalkTest() {
        manager = &world.CreateObject("GameManager").AddComponent<GameManager>();
        // Renamed because LineFalse() looks the object up by exactly this name.
        Spawn("Prefabs/LineFalse").SetName("LineFalse");
        men = Spawn("Prefabs/Men", kMenAt).GetComponent<Character>();
        girl = Spawn("Prefabs/Girl", kGirlAt).GetComponent<Character>();
        menToilet = Spawn("Prefabs/ToiletMen", kMenToiletAt).GetComponent<Toilet>();
        girlToilet = Spawn("Prefabs/ToiletGirl", kGirlToiletAt).GetComponent<Toilet>();
        level = &world.CreateObject("Level").AddComponent<LevelObj>();
        // The level needs both characters listed, so they are spawned before it.
        level->characterList = {men, girl};
        EventManager::StartListening(EventConstants::CHECK_WIN, EventCallback(this, [this] { ++wins; }));
        // One frame for the new objects to start before a test touches them.
        RunFrames(1);
    }

    // Finger samples from the character's body straight to `to`, `step` apart.
    static std::vector<Vec2> Path(Vec2 from, Vec2 to, float step = 0.3f) {
        std::vector<Vec2> points;
        float length = Vec2::Distance(from, to);
        for (float d = step; d < length; d += step) {
            points.push_back(Vec2::Lerp(from, to, d / length));
        }
        points.push_back(to);
        return points;
    }
    void Draw(Character& who, Vec2 to) { Finger().Drag(Body(who), Path(Body(who), to)); }
    static Vec2 Body(const Character& who) { return who.GetTransform().Position() + kBody; }
    engine::LineRenderer& LineFalse() {
        return *world.Find("LineFalse")->GetComponent<engine::LineRenderer>();
    }
    bool Exists(const char* name) {
        for (const auto& object : world.Objects()) {
            // An object waiting to be destroyed may still be listed, so it counts as gone.
            if (object->Name() == name && !object->IsDestroyRequested()) {
                return true;
            }
        }
        return false;
    }
    // Frames until `moved` reports a change, at most `limit`.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int frame = 1; frame <= limit; ++frame) {
            RunFrames(1);
            if (done()) {
                return frame;
            }
        }
        return -1;
    }

    GameManager* manager = nullptr;
    Character* men = nullptr;
    Character* girl = nullptr;
    Toilet* menToilet = nullptr;
    Toilet* girlToilet = nullptr;
    LevelObj* level = nullptr;
    int wins = 0;
};

TEST_F(DrawAndWalkTest, BothWalkOnlyAfterTheSecondLineStartTogetherAndArriveTogether) {
    Draw(*men, kMenToiletAt);
    ASSERT_TRUE(men->isDraw);
    EXPECT_TRUE(men->isConnected);
    EXPECT_TRUE(menToilet->isConnected);
    RunFor(1.0);
    EXPECT_EQ(men->GetTransform().Position(), kMenAt) << "one line is not enough";

    Draw(*girl, kGirlToiletAt);
    ASSERT_TRUE(girl->isDraw);
    // Stops on the very frame the man first moves, so the next check can demand that the girl has
    // moved in that frame too. The expected 0.25 s is 15 frames; the tolerance allows about two
    // either way.
    int startFrame = FramesUntil([&] { return men->GetTransform().Position() != kMenAt; });
    EXPECT_NE(girl->GetTransform().Position(), kGirlAt) << "both start in the same physics step";
    EXPECT_NEAR(startFrame / 60.0, 0.25, 0.04) << "0.25 s after the last completion";

    // Counted from the first movement, not from the end of drawing: 2 s is 120 frames.
    int walkFrames = FramesUntil([&] { return manager->isWin; });
    EXPECT_NEAR(walkFrames / 60.0, 2.0, 0.04) << "every walk lasts 2 s";
    EXPECT_EQ(wins, 2) << "each arrival reports the win, in the same frame";
    EXPECT_TRUE(manager->isEndGame);
    // The arrival snaps next to the toilet's trigger, 0.4 above the toilet.
    EXPECT_NEAR(men->GetTransform().Position().x, kMenToiletAt.x + 0.1f, 1e-3f);
    EXPECT_NEAR(men->GetTransform().Position().y, kMenToiletAt.y + 0.4f, 1e-3f);
}

TEST_F(DrawAndWalkTest, ABlockedSegmentIsNotAddedAndShowsTheRedSegment) {
    // Stands across the straight way from the man to his toilet. The first samples stop short of
    // it at y -0.4, so the line has kept points before it is blocked.
    engine::GameObject& wall = Spawn("Prefabs/Wall", {-1.5f, 0.0f});
    wall.GetTransform().SetLocalScale({2.0f, 0.3f});
    Finger().Press(Body(*men));
    std::vector<Vec2> beforeWall = Path(Body(*men), {-1.5f, -0.4f});
    Finger().MoveThrough(beforeWall);
    LineTest* line = men->drawLine->CurrentLine();
    ASSERT_NE(line, nullptr);
    int shown = line->pointsCount;
    ASSERT_GE(men->drawLine->LineRenderer()->PositionCount(), 3);

    // A single sample in the middle of the wall. The red segment then runs from the last kept
    // point to this one, while the line itself stays as it was.
    Finger().MoveThrough({{-1.5f, 0.0f}});

    EXPECT_EQ(line->pointsCount, shown) << "the step into the wall is not kept";
    EXPECT_TRUE(line->isWood);
    EXPECT_TRUE(LineFalse().Enabled());
    EXPECT_EQ(LineFalse().GetPosition(0), line->GetLastPoint());
    EXPECT_EQ(LineFalse().GetPosition(1), (Vec2{-1.5f, 0.0f}));

    // Sideways from the last kept point and below the wall, so nothing is in the way.
    Finger().MoveThrough({{-1.2f, -0.4f}});
    EXPECT_FALSE(line->isWood) << "an unblocked update clears the block";
    EXPECT_EQ(LineFalse().GetPosition(0), Vec2{}) << "and collapses the red segment";
    Finger().Release();
    EXPECT_FALSE(LineFalse().Enabled()) << "lifting the finger hides it";
}

// Where a Normal line is released without completing, and whether it stays.
struct ReleaseCase {
    const char* name;
    Vec2 releaseAt;
};

class ReleaseTest : public DrawAndWalkTest, public ::testing::WithParamInterface<ReleaseCase> {};

// After the extra frame the line object is gone and the character is free. The check on the girl's
// toilet matters for the stroke that ends on it: it must not be claimed by the man's line. The
// second stroke shows that the failed one left nothing behind.
TEST_P(ReleaseTest, DestroysTheLineAndLetsTheCharacterDrawAgain) {
    Draw(*men, GetParam().releaseAt);
    RunFrames(1);
    EXPECT_FALSE(Exists("LineMen(Clone)"));
    EXPECT_FALSE(men->isDraw);
    EXPECT_FALSE(girlToilet->isConnected);

    Draw(*men, kMenToiletAt);
    EXPECT_TRUE(men->isDraw) << "a new press starts a new line";
}

// The last case releases at the man's body centre, -2 + 0.45 = -1.55, where the press began.
INSTANTIATE_TEST_SUITE_P(Releases, ReleaseTest,
                         ::testing::Values(ReleaseCase{"AwayFromToilets", {-1.5f, 0.5f}},
                                           ReleaseCase{"OnTheOtherGendersToilet", {1.5f, 2.0f}},
                                           ReleaseCase{"WithoutMoving", {-1.5f, -1.55f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawAndWalkTest, AConnectedToiletDoesNotCompleteAnotherLine) {
    // Set by hand before drawing. The same stroke completes in the other tests, so this flag alone
    // makes it fail.
    menToilet->isConnected = true;
    Draw(*men, kMenToiletAt);
    RunFrames(1);
    EXPECT_FALSE(men->isDraw);
    EXPECT_FALSE(Exists("LineMen(Clone)"));
}

// True draws with the man, false with the girl.
class OtherToiletTest : public DrawAndWalkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OtherToiletTest, CompletesTheLineOfEitherCharacter) {
    Toilet* other = Spawn("Prefabs/ToiletOther", {0.0f, 2.0f}).GetComponent<Toilet>();
    Character& who = GetParam() ? *men : *girl;
    Draw(who, {0.0f, 2.0f});
    EXPECT_TRUE(who.isDraw);
    EXPECT_TRUE(other->isConnected);
    ASSERT_FALSE(who.positions.empty());
    // The toilet stands at y 2, so the stored path has to end at 2.4.
    EXPECT_NEAR(who.positions.back().y, 2.4f, 1e-4f) << "the end point is raised 0.4 above the toilet";
}

INSTANTIATE_TEST_SUITE_P(Genders, OtherToiletTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Men" : "Girl"); });

TEST_F(DrawAndWalkTest, AModeLegOfLengthThreeTakesOneAndAHalfSeconds) {
    men->characterType = CharacterType::Mode;
    // The drawing component keeps its own copy of the type, so both are switched.
    men->drawLine->characterType = CharacterType::Mode;
    // From the feet: 0.75 to the first kept sample, then 9 steps of 0.25.
    Finger().Press(Body(*men));
    std::vector<Vec2> leg;
    // Ten samples, at 0.75 up to 0.75 + 9 × 0.25 = 3 above the feet. At 2 units per second that
    // makes 1.5 s, or 90 frames.
    for (int i = 0; i <= 9; ++i) {
        leg.push_back(kMenAt + Vec2{0.0f, 0.75f + 0.25f * static_cast<float>(i)});
    }
    Finger().MoveThrough(leg);
    Finger().Release();
    ASSERT_TRUE(men->isDraw) << "a Mode release hands the leg over wherever the finger is";

    // Waits out the delay before the walk so that the next count covers the walk alone.
    FramesUntil([&] { return men->GetTransform().Position() != kMenAt; });
    // The end of a leg clears isDraw, which frees the character for another line.
    int legFrames = FramesUntil([&] { return !men->isDraw; });
    EXPECT_NEAR(legFrames / 60.0, 1.5, 0.04) << "2 units per second";
    EXPECT_NEAR(men->GetTransform().Position().y, kMenAt.y + 3.0f, 1e-3f);
    RunFrames(1);
    EXPECT_FALSE(Exists("LineMen(Clone)")) << "the walked leg is removed";
    EXPECT_FALSE(manager->isWin);
}

TEST_F(DrawAndWalkTest, ALossStopsTheWalkWhereItIs) {
    Draw(*men, kMenToiletAt);
    Draw(*girl, kGirlToiletAt);
    // With a start delay of 0.25 s this stops about 0.75 s into a 2 s walk, so both are still
    // under way.
    RunFor(1.0);
    // Stored before the event is sent, in the same order as a real trap contact does it.
    EventManager::SetData(EventConstants::CHECK_LOSE, std::string("Trap"));
    EventManager::EmitEvent(EventConstants::CHECK_LOSE);
    Vec2 stoppedAt = men->GetTransform().Position();
    // Longer than the rest of the walk, so a character that kept going would have arrived by now.
    RunFor(2.0);
    EXPECT_EQ(men->GetTransform().Position(), stoppedAt);
    EXPECT_FALSE(manager->isWin);
}

TEST_F(DrawAndWalkTest, DestroyingTheLevelForgetsTheCharacterBeingDrawn) {
    // Pressed and not released, which keeps the man as the manager's current character while the
    // level goes away.
    Finger().Press(Body(*men));
    ASSERT_EQ(manager->character.Get(), men);
    world.Destroy(level->Object());
    RunFrames(1);
    EXPECT_FALSE(manager->character);
}

}  // namespace

namespace {

// A quick flick: the finger goes down and makes large jumps before the next
// frame. The press must still find the character where the finger went down
// and the line must pass through every sampled point, as a slow stroke does.
struct FlickCase {
    const char* name;
    Vec2 pressOffset;  // from the character's feet
};

class FlickTest : public DrawAndWalkTest, public ::testing::WithParamInterface<FlickCase> {};

TEST_P(FlickTest, APressAndTwoLargeMovesInOneFrameDrawTheLine) {
    const Vec2 feet = men->GetTransform().Position();
    // The head case presses at y -2 + 1.05 = -0.95, below the first jump at -0.6, so all strokes
    // head upwards.
    const Vec2 press = feet + GetParam().pressOffset;
    const std::vector<Vec2> jumps = {{-1.5f, -0.6f}, {-1.5f, 0.6f}};  // about 40 px apiece on the phone
    // Queued directly, with a single RunFrames after the loop, so that the press and both moves
    // are handled in one frame. Input takes screen positions, hence the conversion.
    input.PushPointerDown(input.WorldToScreen(press));
    for (Vec2 at : jumps) input.PushPointerMove(input.WorldToScreen(at));
    RunFrames(1);

    LineTest* line = men->drawLine->CurrentLine();
    ASSERT_NE(line, nullptr) << "the press started the man's line";
    EXPECT_EQ(men->drawLine->currentRoute, GenderType::MEN);
    // Comparing the last point alone would not show that the line has more than one.
    ASSERT_GE(line->pointsCount, 2);
    EXPECT_EQ(line->GetLastPoint(), jumps.back()) << "every move reached the line";

    // Continues the same stroke, since the finger has been down from the queued press on.
    Finger().MoveThrough({kMenToiletAt});
    Finger().Release();
    EXPECT_TRUE(men->isDraw) << "the flick completes like a slow stroke";
    EXPECT_TRUE(menToilet->isConnected);
}

// The feet case is also off-centre, so the press has to be found near the edge of the character
// and not just on its axis.
INSTANTIATE_TEST_SUITE_P(PressPoints, FlickTest,
                         ::testing::Values(FlickCase{"Torso", {0.0f, 0.45f}},
                                           FlickCase{"Feet", {0.15f, 0.04f}},
                                           FlickCase{"Head", {0.0f, 1.05f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
