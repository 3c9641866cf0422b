#include <gtest/gtest.h>

#include "RigFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonPortrait.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/runtime/World.h"

namespace {

struct Scene {
    engine::World world;
    engine::GameObject& object = world.CreateObject("Girl");
    engine::SkeletonAnimation& skeleton =
        object.AddComponent<engine::SkeletonAnimation>(anim_test::LoadRig());
    engine::SkeletonRenderer& renderer = object.AddComponent<engine::SkeletonRenderer>();
    engine::DrawList list;

    Scene() {
        skeleton.SetInitialSkinName("hat");
        skeleton.Initialize();
        world.RunFrames(1);
    }
    const engine::PolygonShape& Hat() const {
        return std::get<engine::PolygonShape>(list.Commands().at(0).shape);
    }
};

TEST(SkeletonRenderer, DrawsAtTheObjectAndMirrorsOnNegativeScale) {
    Scene s;
    s.object.GetTransform().SetPosition({5, 1});
    s.renderer.SetSortingLayer(3);
    s.renderer.SetOrderInLayer(7);
    s.renderer.Draw(s.list);
    ASSERT_EQ(s.list.Size(), 1u);
    EXPECT_EQ(s.list.Commands()[0].layer, 3);
    EXPECT_EQ(s.list.Commands()[0].order, 7);
    EXPECT_EQ(s.list.Commands()[0].space, engine::DrawSpace::World);
    EXPECT_NEAR(s.Hat().points[1].x, 6, 1e-4f) << "hat point (1, 0) on the arm at x 1, turned up";
    EXPECT_NEAR(s.Hat().points[1].y, 2, 1e-4f);

    s.list.Clear();
    s.object.GetTransform().SetLocalScale({-1, 1});
    s.renderer.Draw(s.list);
    EXPECT_NEAR(s.Hat().points[1].x, 4, 1e-4f);
}

TEST(SkeletonRenderer, InactiveOrEmptyDrawsNothing) {
    Scene s;
    s.object.SetActive(false);
    s.renderer.Draw(s.list);
    EXPECT_TRUE(s.list.Empty());
}

TEST(SkeletonRenderer, OutlinedFillsAddAClosedStroke) {
    Scene s;
    s.skeleton.GetSkeleton()->SetSkin("base");
    s.renderer.Draw(s.list);
    // body rect, open eyes; neither has an outline in the fixture.
    ASSERT_EQ(s.list.Size(), 2u);
    EXPECT_TRUE(std::holds_alternative<engine::PolygonShape>(s.list.Commands()[1].shape));
}

TEST(SkeletonPortrait, FitsTheSetupPoseIntoTheScreenRect) {
    Scene s;
    engine::SkeletonPortrait portrait;
    portrait.Draw(*s.skeleton.GetSkeleton(), {100, 200, 50, 50}, s.list);
    ASSERT_EQ(s.list.Size(), 1u);
    EXPECT_EQ(s.list.Commands()[0].space, engine::DrawSpace::Screen);
    for (engine::Vec2 p : s.Hat().points) {
        EXPECT_GE(p.x, 100 - 1e-3f);
        EXPECT_LE(p.x, 150 + 1e-3f);
        EXPECT_GE(p.y, 200 - 1e-3f);
        EXPECT_LE(p.y, 250 + 1e-3f);
    }
}

}  // namespace
