/*
 * Plays animations from a test rig through AnimationState and checks the pose they leave on the
 * skeleton. A Player joins the two, and each Step advances time and then writes the pose, so the
 * expected values come from the sum of the steps so far. The numbers rest on the rig's animations:
 * Wave turns the arm 90 degrees in 1 second, Ease follows a smooth curve over 100 degrees, and
 * Blink keys the eyes slot for half a second. Other tests cover looping, queueing, cross-fades and
 * the complete listener.
 */
#include <gtest/gtest.h>

#include "RigFixture.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/log/Log.h"

using engine::AnimationState;
using engine::Skeleton;

namespace {

// Index of the eyes in the skeleton's slot list; it has to follow the slot order of the test rig.
constexpr int kEyes = 1;

// The skeleton is declared before the state because the state is built from its data. The listener
// captures this, so a Player has to stay where it was made and must not be copied.
struct Player {
    Skeleton skeleton{anim_test::LoadRig()};
    AnimationState state{skeleton.DataPtr()};
    std::vector<std::string> completed;

    Player() {
        // With no mix a new animation takes over at once, so tests read pure poses unless they set
        // a mix themselves.
        state.SetDefaultMix(0);
        state.SetCompleteListener([this](int, const std::string& name) { completed.push_back(name); });
    }
    // Update moves the time and Apply writes the pose; without Apply the bones would still show
    // the step before.
    void Step(float seconds) {
        state.Update(seconds);
        state.Apply(skeleton);
    }
    engine::Bone& Arm() { return *skeleton.FindBone("arm"); }
};

// The pose of the arm expected at one moment of one animation.
struct Sample {
    const char* animation;
    float time;
    float rotation;  // of the arm, setup 90 included
    float x;         // of the arm
};

class AnimationSampling : public testing::TestWithParam<Sample> {};

TEST_P(AnimationSampling, BlendsBetweenKeysByTheirCurve) {
    Player p;
    p.state.SetAnimation(0, GetParam().animation, false);
    // One step from the start, so the step length is the animation time itself.
    p.Step(GetParam().time);
    EXPECT_NEAR(p.Arm().rotation, GetParam().rotation, 1e-3f);
    EXPECT_NEAR(p.Arm().position.x, GetParam().x, 1e-4f);
}

// Wave turns steadily at 90 degrees a second: 0.49 s gives 90 + 44.1 = 134.1. Its x does not blend
// but jumps from 1 to 2 at 0.5 s, hence samples on both sides of the key. Ease follows 100 * t * t
// * (3 - 2t): at 0.25 that is 100 * 0.0625 * 2.5 = 15.625. The sample at 3 s lies past the last
// key and holds 190.
INSTANTIATE_TEST_SUITE_P(Keys, AnimationSampling,
                         testing::Values(Sample{"Wave", 0.0f, 90, 1}, Sample{"Wave", 0.25f, 112.5f, 1},
                                         Sample{"Wave", 0.49f, 134.1f, 1}, Sample{"Wave", 0.5f, 135, 2},
                                         Sample{"Wave", 1.0f, 180, 2}, Sample{"Ease", 0.25f, 90 + 15.625f, 1},
                                         Sample{"Ease", 0.5f, 140, 1}, Sample{"Ease", 3.0f, 190, 1}));

TEST(AnimationState, ScaleKeysMultiplyTheSetupScale) {
    Player p;
    p.state.SetAnimation(0, "Ease", false);
    p.Step(0.1f);
    EXPECT_FLOAT_EQ(p.Arm().scale.x, 2);
    EXPECT_FLOAT_EQ(p.Arm().scale.y, 0.5f);
}

TEST(AnimationState, LoopWrapsAndCompletesEveryCycle) {
    Player p;
    p.state.SetAnimation(0, "Wave", true);
    p.Step(1.25f);
    // 1.25 s is 0.25 s into the second cycle: 90 + 22.5. The next step reaches 2.25 s and ends
    // that cycle, making two completions.
    EXPECT_NEAR(p.Arm().rotation, 112.5f, 1e-3f);
    p.Step(1.0f);
    EXPECT_EQ(p.completed, (std::vector<std::string>{"Wave", "Wave"}));
    EXPECT_EQ(p.state.CurrentName(0), "Wave");
}

TEST(AnimationState, OneShotCompletesOnceAndHoldsItsLastFrame) {
    Player p;
    p.state.SetAnimation(0, "Wave", false);
    p.Step(0.9f);
    EXPECT_TRUE(p.completed.empty());
    // Reaches 1.1 s, past the end at 1 s. The further 5 s must neither complete it again nor move
    // the arm.
    p.Step(0.2f);
    p.Step(5.0f);
    EXPECT_EQ(p.completed, (std::vector<std::string>{"Wave"}));
    EXPECT_NEAR(p.Arm().rotation, 180, 1e-3f);
    EXPECT_EQ(p.state.CurrentName(0), "Wave");
}

TEST(AnimationState, AttachmentAndColourKeys) {
    Player p;
    p.skeleton.SetSkin("base");
    p.state.SetAnimation(0, "Blink", false);
    // The steps add up to 0.1, 0.25 and 0.45 s, all within Blink's half second.
    p.Step(0.1f);
    EXPECT_EQ(p.skeleton.Slots()[kEyes].attachment, "closed");
    p.Step(0.15f);
    EXPECT_NEAR(p.skeleton.Slots()[kEyes].color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(p.skeleton.Slots()[kEyes].color.a, 0.751f, 1e-3f);
    p.Step(0.2f);
    EXPECT_EQ(p.skeleton.Slots()[kEyes].attachment, "open");
}

TEST(AnimationState, ReplacingAnAnimationUndoesItsSlotKeys) {
    Player p;
    p.skeleton.SetSkin("base");
    p.state.SetAnimation(0, "Blink", false);
    // Leaves the eyes closed, so the open eyes and white colour below can only come from the slot
    // being restored.
    p.Step(0.1f);
    p.state.SetAnimation(0, "Wave", true);
    p.Step(0.1f);
    EXPECT_EQ(p.skeleton.Slots()[kEyes].attachment, "open");
    EXPECT_EQ(p.skeleton.Slots()[kEyes].color, engine::Color::White());
}

TEST(AnimationState, QueuedAnimationStartsWhenTheCurrentEnds) {
    Player p;
    p.state.SetAnimation(0, "Blink", false);
    p.state.AddAnimation(0, "Wave", true, 0.25f);
    // The switch is due at 0.5 + 0.25 = 0.75 s. The steps reach 0.6 s, just before it, and 0.8 s,
    // just after. Wave has then run for too short a time to complete, so only Blink is in the
    // list.
    p.Step(0.6f);
    EXPECT_EQ(p.state.CurrentName(0), "Blink") << "0.5 s of Blink plus the 0.25 s delay";
    p.Step(0.2f);
    EXPECT_EQ(p.state.CurrentName(0), "Wave");
    EXPECT_EQ(p.completed, (std::vector<std::string>{"Blink"}));
}

TEST(AnimationState, AddOnAnEmptyTrackStartsAtOnce) {
    Player p;
    EXPECT_EQ(p.state.CurrentName(0), "");
    p.state.AddAnimation(0, "Wave", true);
    // No Step comes between, so the start may not wait for an update.
    EXPECT_EQ(p.state.CurrentName(0), "Wave");
}

TEST(AnimationState, UnknownNameIsLoggedAndTheTrackPlaysOn) {
    Player p;
    p.state.SetAnimation(0, "Wave", true);
    engine::LogCapture log;
    EXPECT_FALSE(p.state.SetAnimation(0, "Dance", true));
    EXPECT_FALSE(p.state.AddAnimation(0, "Dance", true));
    // Two entries, one from each refused call; both must leave the running Wave in place.
    EXPECT_EQ(log.Count("Animation not found: \"Dance\" in rig.json"), 2);
    EXPECT_EQ(p.state.CurrentName(0), "Wave");
}

TEST(AnimationState, CrossFadeBlendsFromTheOldPose) {
    Player p;
    p.state.SetDefaultMix(0.2f);
    p.state.SetAnimation(0, "Wave", false);
    p.Step(1.0f);  // arm at 180, held
    p.state.SetAnimation(0, "Ease", false);
    p.Step(0.1f);  // half way from 180 to Ease's 90 + 1 (smooth at 0.1 → 2.8)
    // Halfway through the 0.2 s mix: (180 + 92.8) / 2 = 136.4.
    EXPECT_NEAR(p.Arm().rotation, (180 + 92.8f) / 2, 1e-2f);
    p.Step(0.2f);
    // At 0.3 s the mix is over and Ease stands alone: 100 * 0.09 * 2.4 = 21.6 above the setup 90.
    EXPECT_NEAR(p.Arm().rotation, 90 + 21.6f, 1e-2f);
}

// The listener changes the track while Step is still running, so the state has to cope with its
// current entry being replaced during the callback. Blink ends at 0.5 s, within the single step of
// 0.6 s.
TEST(AnimationState, ListenerMayStartAnotherAnimation) {
    Player p;
    p.state.SetCompleteListener(
        [&](int track, const std::string&) { p.state.SetAnimation(track, "Wave", true); });
    p.state.SetAnimation(0, "Blink", false);
    p.Step(0.6f);
    EXPECT_EQ(p.state.CurrentName(0), "Wave");
}

}  // namespace
