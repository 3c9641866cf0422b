/*
 * Checks that a child's world position, rotation and scale are worked out through its parent, and
 * that a change of parent keeps the world position and refuses cycles.
 */
#include <gtest/gtest.h>

#include "engine/runtime/World.h"

using engine::Vec2;

namespace {

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

}  // namespace

TEST(Transform, WorldValuesComeThroughTheParentChain) {
    engine::World world;
    auto& parent = world.CreateObject("p");
    auto& child = world.CreateObject("c", &parent);
    parent.GetTransform().SetPosition({10, 0});
    parent.GetTransform().SetRotation(90);
    parent.GetTransform().SetLocalScale({2, 2});
    child.GetTransform().SetLocalPosition({1, 0});

    // Scale, then rotate, then move: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2) and
    // shifts by (10, 0) to (10, 2).
    ExpectNear(child.GetTransform().Position(), {10, 2});
    EXPECT_NEAR(child.GetTransform().Rotation(), 90, 1e-4f);
    ExpectNear(child.GetTransform().LossyScale(), {2, 2});

    child.GetTransform().SetPosition({10, -4});
    // The same steps undone in reverse: (10, -4) less (10, 0) is (0, -4), turned back by 90
    // degrees it is (-4, 0), and halved (-2, 0).
    ExpectNear(child.GetTransform().LocalPosition(), {-2, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPosition) {
    engine::World world;
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    auto& o = world.CreateObject("o", &a);
    a.GetTransform().SetPosition({3, 3});
    o.GetTransform().SetLocalPosition({1, 1});
    b.GetTransform().SetPosition({-5, 0});

    o.SetParent(&b);
    // (3, 3) plus the local (1, 1) is (4, 4), and it stays so under b, which means the local
    // position has become (9, 4).
    ExpectNear(o.GetTransform().Position(), {4, 4});
    EXPECT_EQ(o.Parent(), &b);
    EXPECT_TRUE(a.Children().empty());

    o.SetParent(&o);  // refused, as is any cycle
    // This one closes no cycle, because o hangs under b by now. It puts a below o, so the next
    // call would make a loop and has to leave o where it is.
    a.SetParent(&o);
    o.SetParent(&a);
    EXPECT_EQ(o.Parent(), &b);
}
