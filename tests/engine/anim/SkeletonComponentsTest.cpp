/*
 * Runs the skeleton and animator components inside a real world, frame by frame, and checks the
 * resulting bone angles, skins, track names and log lines. A Character holds the world, one object
 * and its skeleton, and tests add an animator where they need one. Settings such as the initial
 * skin take effect through Initialize, while time and triggers take effect when the world runs.
 * The expected values come from the rig and controller in the fixture.
 */
#include <gtest/gtest.h>

#include "RigFixture.h"
#include "engine/anim/AnimatorComponent.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"

using engine::AnimatorComponent;
using engine::SkeletonAnimation;

namespace {

// Member order matters: the world is built first, the object is created in it, and the component
// is added to that object. The references are valid only as long as the world lives.
struct Character {
    engine::World world;
    engine::GameObject& object = world.CreateObject("Men");
    SkeletonAnimation& skeleton = object.AddComponent<SkeletonAnimation>(anim_test::LoadRig());

    Character() { skeleton.SetInitialSkinName("base"); }
    // The bone's own rotation, which is 90 in the setup pose; Wave turns it by up to another 90.
    float ArmRotation() { return skeleton.GetSkeleton()->FindBone("arm")->rotation; }
};

TEST(SkeletonAnimation, InitialisesOnCreationAndAdvancesWithGameTime) {
    Character c;
    c.skeleton.SetStartingAnimation("Wave", true);
    c.skeleton.Initialize();
    c.skeleton.State()->SetDefaultMix(0);
    // Half a second at half speed is 0.25 of game time, and Wave turns 90 degrees in one second,
    // so the arm gains 22.5. The tolerance of one degree is about 0.011 seconds of that turn.
    c.world.Time().SetTimeScale(0.5f);
    c.world.RunFor(0.5);
    EXPECT_EQ(c.skeleton.GetSkeleton()->SkinName(), "base");
    EXPECT_NEAR(c.ArmRotation(), 90 + 22.5f, 1.0f) << "a quarter second of game time";
    c.world.Time().SetTimeScale(0);
    c.world.RunFor(0.5);
    EXPECT_NEAR(c.ArmRotation(), 90 + 22.5f, 1.0f);
}

TEST(SkeletonAnimation, UnscaledTimeKeepsPortraitsMovingWhilePaused) {
    Character c;
    c.skeleton.SetStartingAnimation("Wave", true);
    c.skeleton.SetUnscaledTime(true);
    c.skeleton.Initialize();
    c.world.Time().SetTimeScale(0);
    c.world.RunFor(0.5);
    // Half a second of unscaled time should bring the arm to about 135. On game time it would stay
    // at 90, so 120 separates the two cases clearly.
    EXPECT_GT(c.ArmRotation(), 120);
}

TEST(SkeletonAnimation, ReinitialisingWearsTheNewInitialSkinOrKeepsTheOld) {
    Character c;
    c.world.RunFrames(1);
    c.skeleton.SetInitialSkinName("red");
    c.skeleton.Initialize();
    EXPECT_EQ(c.skeleton.GetSkeleton()->SkinName(), "red");

    // The second half covers a name the data lacks: it is logged as an error, and the skin worn
    // before the call stays on.
    engine::LogCapture log;
    c.skeleton.SetInitialSkinName("Skin/Missing");
    c.skeleton.Initialize();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Skin not found: \"Skin/Missing\""));
    EXPECT_EQ(c.skeleton.GetSkeleton()->SkinName(), "red");
}

TEST(SkeletonAnimation, InitializeWithoutOverwriteKeepsTheSkeleton) {
    Character c;
    c.world.RunFrames(1);
    engine::Skeleton* before = c.skeleton.GetSkeleton();
    int generation = c.skeleton.Generation();
    // This skin differs from the initial "base", so a rebuild would show in the skin name even if
    // the new skeleton had the same address.
    c.skeleton.GetSkeleton()->SetSkin("hat");
    c.skeleton.Initialize(false);
    EXPECT_EQ(c.skeleton.GetSkeleton(), before);
    EXPECT_EQ(c.skeleton.Generation(), generation);
    EXPECT_EQ(c.skeleton.GetSkeleton()->SkinName(), "hat");
}

TEST(SkeletonAnimation, WithoutDataItLogsAndStaysEmpty) {
    engine::World world;
    auto& object = world.CreateObject("Empty");
    auto& skeleton = object.AddComponent<SkeletonAnimation>();
    engine::LogCapture log;
    skeleton.Initialize();
    // The frames check that updating a component without a skeleton is harmless.
    world.RunFrames(2);
    EXPECT_FALSE(skeleton.IsValid());
    EXPECT_TRUE(log.Contains("SkeletonAnimation on \"Empty\" has no skeleton data"));
}

TEST(AnimatorComponent, PlaysTheStateAnimationsOnTheSkeleton) {
    Character c;
    auto& animator = c.object.AddComponent<AnimatorComponent>(anim_test::LoadController());
    c.world.RunFrames(1);
    EXPECT_EQ(c.skeleton.State()->CurrentName(0), "Wave");
    // A trigger only shows on the track after the world has run another frame.
    animator.SetTrigger("Run");
    c.world.RunFrames(1);
    EXPECT_EQ(c.skeleton.State()->CurrentName(0), "Ease");
    animator.SetTrigger("Die");
    c.world.RunFrames(1);
    EXPECT_EQ(c.skeleton.State()->CurrentName(0), "Blink");
    EXPECT_FALSE(c.skeleton.State()->Current(0)->loop);
}

TEST(AnimatorComponent, ARebuiltSkeletonGetsTheCurrentStateAgain) {
    Character c;
    auto& animator = c.object.AddComponent<AnimatorComponent>(anim_test::LoadController());
    animator.SetTrigger("Run");
    c.world.RunFrames(2);
    c.skeleton.SetInitialSkinName("red");
    c.skeleton.Initialize();
    // Rebuilding the skeleton leaves its track empty until the next frame. The animator is still
    // in Run, so Ease must come back and not the entry state's Wave.
    ASSERT_EQ(c.skeleton.State()->CurrentName(0), "");
    c.world.RunFrames(1);
    EXPECT_EQ(c.skeleton.State()->CurrentName(0), "Ease");
}

TEST(AnimatorComponent, WithoutAControllerParametersAreLogged) {
    Character c;
    auto& animator = c.object.AddComponent<AnimatorComponent>();
    // Capturing starts before the trigger is set, so a message logged by either the call or the
    // following frame is caught.
    engine::LogCapture log;
    animator.SetTrigger("Run");
    c.world.RunFrames(1);
    EXPECT_TRUE(log.Contains("Animator on \"Men\" has no controller (parameter \"Run\")"));
}

}  // namespace
