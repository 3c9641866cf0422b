/*
 * Tests skins, posing and shape building of a Skeleton, using the rig that anim_test::LoadRig
 * supplies. Tests that need a rig load their own, pick or join skins by name, change bones or
 * slots, and read back attachments, world transforms or built shapes. Refused skins are checked
 * twice, by the logged error and by the skin name staying put. Bones are reached by name and slots
 * by index.
 */
#include <gtest/gtest.h>

#include "RigFixture.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/internal/SkeletonShapeBuilder.h"
#include "engine/log/Log.h"

using engine::Skeleton;
using engine::Vec2;

namespace {

// These must match the slot order of the rig, because skins, Slots() and SlotAttachment() are all
// indexed with them.
constexpr int kBody = 0;
constexpr int kEyes = 1;
constexpr int kHat = 2;

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(Skin, UnknownNameIsLoggedAndTheSkinStays) {
    Skeleton skeleton(anim_test::LoadRig());
    ASSERT_TRUE(skeleton.SetSkin("base"));
    engine::LogCapture log;
    EXPECT_FALSE(skeleton.SetSkin("Skin/404"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Skin not found: \"Skin/404\" in rig.json"));
    EXPECT_EQ(skeleton.SkinName(), "base");
}

TEST(Skin, JoinedSkinHoldsEveryPartLaterOnesWinningPerSlot) {
    auto data = anim_test::LoadRig();
    engine::Skin joined("NewSkin");
    joined.AddSkin(*data->FindSkin("base"));
    joined.AddSkin(*data->FindSkin("hat"));
    joined.AddSkin(*data->FindSkin("red"));

    EXPECT_EQ(joined.Name(), "NewSkin");
    EXPECT_EQ(joined.GetAttachment(kHat, "hat"), data->FindSkin("hat")->GetAttachment(kHat, "hat"));
    EXPECT_EQ(joined.GetAttachment(kBody, "body"), data->FindSkin("red")->GetAttachment(kBody, "body"));
    EXPECT_EQ(joined.GetAttachment(kEyes, "closed"), data->FindSkin("base")->GetAttachment(kEyes, "closed"));
    // The red body has the same slot and name as the base body, so it replaces that entry. Keeping
    // both would give five.
    EXPECT_EQ(joined.Entries().size(), 4u);
    EXPECT_NE(data->FindSkin("base")->GetAttachment(kBody, "body"), joined.GetAttachment(kBody, "body"))
        << "joining leaves the data's skins as they were";
}

TEST(Skin, SetJoinedSkinWearsTheJoinOrRefusesItWhole) {
    Skeleton skeleton(anim_test::LoadRig());
    ASSERT_TRUE(skeleton.SetJoinedSkin("NewSkin", {"base", "hat"}));
    EXPECT_EQ(skeleton.SkinName(), "NewSkin");
    EXPECT_NE(skeleton.SlotAttachment(kHat), nullptr);
    EXPECT_NE(skeleton.SlotAttachment(kBody), nullptr);

    engine::LogCapture log;
    // "red" exists and only the second name is missing, so a join that kept the parts it found
    // would show up here as a changed skin.
    EXPECT_FALSE(skeleton.SetJoinedSkin("Other", {"red", "Hat_Skin/Missing"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Hat_Skin/Missing\""));
    EXPECT_EQ(skeleton.SkinName(), "NewSkin");
}

TEST(Skin, ASlotShowsNothingWhenTheSkinLacksItsAttachment) {
    Skeleton skeleton(anim_test::LoadRig());
    EXPECT_EQ(skeleton.SlotAttachment(kBody), nullptr) << "no skin yet";
    skeleton.SetSkin("hat");
    EXPECT_EQ(skeleton.SlotAttachment(kBody), nullptr);
    EXPECT_NE(skeleton.SlotAttachment(kHat), nullptr);
}

TEST(SkeletonPose, ChildBonesFollowTheirParents) {
    Skeleton skeleton(anim_test::LoadRig());
    // The arm sits at (1, 0) under the root, so its origin lands at 2 * (1, 0) + (0, 2) = (2, 2).
    // The world transforms hold these edits only after UpdateWorldTransform.
    skeleton.FindBone("root")->position = {0, 2};
    skeleton.FindBone("root")->scale = {2, 2};
    skeleton.UpdateWorldTransform();
    const auto& arm = skeleton.FindBone("arm")->world;
    ExpectNear(arm.Apply({0, 0}), {2, 2});
    // The arm's x axis points up after its quarter turn, doubled.
    ExpectNear(arm.Apply({1, 0}), {2, 4});
}

TEST(SkeletonPose, SetupPoseUndoesAnimationAndAttachmentChanges) {
    Skeleton skeleton(anim_test::LoadRig());
    skeleton.SetSkin("base");
    engine::AnimationState state(skeleton.DataPtr());
    state.SetAnimation(0, "Blink", false);
    state.SetAnimation(1, "Wave", true);
    state.Update(0.75f);
    state.Apply(skeleton);
    ASSERT_EQ(skeleton.Slots()[kEyes].attachment, "open");
    // The animation leaves the eyes on their setup attachment, so the slot is changed by hand to
    // give the reset something to undo.
    skeleton.Slots()[kEyes].attachment = "closed";
    // 90 is the arm's setup rotation. Without this check the later comparisons could pass on an
    // arm that never moved.
    ASSERT_NE(skeleton.FindBone("arm")->rotation, 90);

    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(skeleton.Slots()[kEyes].attachment, "open");
    EXPECT_EQ(skeleton.Slots()[kEyes].color, engine::Color::White());
    EXPECT_NE(skeleton.FindBone("arm")->rotation, 90) << "slots only";

    skeleton.SetToSetupPose();
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotation, 90);
    ExpectNear(skeleton.FindBone("arm")->position, {1, 0});
}

TEST(SkeletonShapes, PosedBackToFrontInTheTargetSpace) {
    Skeleton skeleton(anim_test::LoadRig());
    skeleton.SetJoinedSkin("NewSkin", {"base", "hat"});
    std::vector<engine::AttachmentShape> shapes;
    // The target pose maps x to 10 - x and keeps y, so a skeleton point at (1, 1) arrives at (9,
    // 1).
    engine::SkeletonShapeBuilder::Build(skeleton, engine::Affine2::FromPose({10, 0}, 0, {-1, 1}), shapes);
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[2].color, engine::Color::Hex(0xff0000)) << "the hat slot is drawn last";
    // Hat point (1, 0) on the turned arm at x 1, mirrored about x 10.
    ExpectNear(shapes[2].points[1], {9, 1});

    skeleton.Slots()[kHat].color = engine::Color{1, 1, 1, 0};
    // The vector still holds three shapes from the first call. A result of two shows that Build
    // replaces the contents instead of appending.
    engine::SkeletonShapeBuilder::Build(skeleton, {}, shapes);
    EXPECT_EQ(shapes.size(), 2u) << "a transparent slot draws nothing";
}

TEST(SkeletonShapes, FitIntoRectKeepsTheFeetOnTheBottomEdge) {
    // A box 2 wide and 4 tall into a 100 × 100 pixel rect at (50, 20), y down.
    auto fit = engine::SkeletonShapeBuilder::FitIntoRect({-1, 0}, {1, 4}, 50, 20, 100, 100);
    // The tighter side sets the scale: min(100 / 2, 100 / 4) = 25 pixels per unit. The box's
    // middle, x 0, goes to the rect's middle at 50 + 50 = 100, and y 0 goes to its bottom at 20 +
    // 100 = 120.
    ExpectNear(fit.Apply({0, 0}), {100, 120});
    ExpectNear(fit.Apply({0, 4}), {100, 20});
    ExpectNear(fit.Apply({1, 0}), {125, 120});
}

}  // namespace
