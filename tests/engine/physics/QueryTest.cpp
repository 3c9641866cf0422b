/*
 * Checks point, circle, line and ray queries against a small fixed scene, with expected values
 * that follow from the shapes' sizes and positions. The queries are called directly and no physics
 * step is run, so the results depend on the current transforms and switches alone. Layer masks
 * select which of the overlapping shapes may answer.
 */
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using engine::GameObject;
using engine::Layers;
using engine::Vec2;

namespace {

// A character over a toilet, a line across both and two woods to the right.
struct QueryScene : PhysicsTestWorld {
    // Creation order matters: the toilet is made before the man, so it is the older collider where
    // both cover a point. The boxes keep their default size of 1 × 1, which puts the near wood's
    // left side at x = 1.5.
    QueryScene() {
        Make("Toilet", {0, 0}, "Toilet", toilet).AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        auto& men = Make("Men", {0, 0}, "Men", player).AddComponent<engine::CircleCollider>();
        men.SetRadius(0.3f);
        men.SetIsTrigger(true);
        Make("Line", {0, 0}).AddComponent<engine::EdgeCollider>().SetPoints({{-2, 0}, {2, 0}});
        Make("WoodNear", {2, 0}, "Wood").AddComponent<engine::BoxCollider>();
        Make("WoodFar", {4, 0}, "Wood").AddComponent<engine::BoxCollider>();
    }
    std::string NameAt(Vec2 p, std::uint32_t mask) {
        engine::Collider* c = physics.OverlapPoint(p, mask);
        return c ? c->Object().Name() : "";
    }
};

// Here the oldest match wins, so the toilet hides the man at (0.1, 0) unless the mask leaves it
// out. Picking for a pointer press goes the other way and takes the newest.
TEST(PhysicsQueries, OverlapPointFindsTheOldestColliderWithinTheMask) {
    QueryScene s;
    struct Case {
        Vec2 point;
        std::uint32_t mask;
        const char* expected;
    };
    const Case cases[] = {
        {{0.1f, 0}, Layers::Mask({"Player"}), "Men"},
        {{0.1f, 0}, Layers::Mask({"Toilet"}), "Toilet"},
        {{0.1f, 0}, Layers::kAll, "Toilet"},
        {{0.45f, 0.45f}, Layers::Mask({"Player"}), ""},  // inside the toilet's box, outside the character
        {{-1.5f, 0}, Layers::kAll, ""},                  // on the line only: edges hold no point
        {{2, 0}, Layers::Mask({"Player", "Toilet"}), ""},
        {{2, 0}, Layers::kAll, "WoodNear"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.NameAt(c.point, c.mask), c.expected) << c.point.x << "," << c.point.y;
    }
    // The line also runs through this point, but an edge has no inside, so only the toilet and the
    // man are found.
    EXPECT_EQ(s.physics.OverlapPointAll({0.1f, 0}).size(), 2u);
}

TEST(PhysicsQueries, LinecastReportsTheNearestHitWithItsPointNormalAndFraction) {
    QueryScene s;
    // Starting at x = 0.6 keeps the cast clear of the toilet, which ends at 0.5, and y = 0.2 keeps
    // it off the line. The near wood begins at 1.5, so the distance is 0.9, and over a length of
    // 10 the fraction is 0.09.
    engine::RaycastHit hit = s.physics.Linecast({0.6f, 0.2f}, {10.6f, 0.2f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->Object().Name(), "WoodNear");
    EXPECT_NEAR(hit.point.x, 1.5f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.09f, 0.002f);
    EXPECT_NEAR(hit.distance, 0.9f, 0.02f);

    // The reverse direction meets the far wood first, on its right side, so the normal flips to
    // +x. The normal faces against the cast.
    hit = s.physics.Linecast({10.6f, 0.2f}, {0.6f, 0.2f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->Object().Name(), "WoodFar");
    EXPECT_NEAR(hit.normal.x, 1.0f, 1e-4f);
}

// The first case passes at y = 1, above every shape. The last has equal end points and behaves
// like a point query, so it still finds the man whose circle contains it.
TEST(PhysicsQueries, CastsObeyTheMaskAndMeetTriggersAndEdges) {
    QueryScene s;
    struct Case {
        Vec2 from;
        Vec2 to;
        std::uint32_t mask;
        const char* expected;
    };
    int defaultMask = Layers::Mask({"Default"});
    const Case cases[] = {
        {{-3, 1}, {3, 1}, Layers::kAll, ""},
        {{-3, 0.2f}, {0, 0.2f}, Layers::Mask({"Toilet"}), "Toilet"},  // a trigger stops a drawn segment
        {{-3, 0.2f}, {0, 0.2f}, Layers::Mask({"Player"}), "Men"},
        {{-1, 1}, {-1, -1}, static_cast<std::uint32_t>(defaultMask), "Line"},  // edges are met by casts
        {{0.6f, 0.2f}, {10, 0.2f}, Layers::Mask({"Toilet", "Player"}), ""},
        {{0.1f, 0}, {0.1f, 0}, Layers::Mask({"Player"}), "Men"},  // no length: a point query
    };
    for (const Case& c : cases) {
        engine::RaycastHit hit = s.physics.Linecast(c.from, c.to, c.mask);
        EXPECT_EQ(hit ? hit.collider->Object().Name() : "", c.expected) << c.from.x << "," << c.from.y;
    }
    // From 0.6 a ray of length 0.5 ends at 1.1, short of the wood at 1.5; the default length in
    // the next check does reach it.
    EXPECT_FALSE(s.physics.Raycast({0.6f, 0.2f}, {1, 0}, 0.5f)) << "too short to reach";
    EXPECT_TRUE(s.physics.Raycast({0.6f, 0.2f}, {1, 0}));
    // A zero direction has no length to normalise by; the start lies inside the man, so the hit is
    // reported at fraction 0.
    EXPECT_EQ(s.physics.Raycast({0.1f, 0}, {0, 0}, 5, Layers::Mask({"Player"})).fraction, 0.0f);
}

TEST(PhysicsQueries, QueriesSeeTransformsAndSwitchesAtOnce) {
    QueryScene s;
    GameObject& wood = *s.world.Find("WoodNear");
    wood.GetTransform().SetPosition({-5, 5});
    EXPECT_EQ(s.NameAt({-5, 5}, Layers::kAll), "WoodNear") << "no step needed";
    wood.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(s.NameAt({-5, 5}, Layers::kAll), "");
    // Find still returned the object a moment ago and no frame has run since, but queries must
    // already skip it.
    s.world.Destroy(*s.world.Find("Men"));
    EXPECT_EQ(s.NameAt({0.1f, 0}, Layers::Mask({"Player"})), "") << "waiting to be destroyed counts as gone";
}

// The size 2 × 1 scaled by 2 along x is 4 × 1, and the quarter turn makes it 1 wide and 4 high,
// covering x 2.5 to 3.5 and y -2 to 2. A circle of 0.4 at (3, 2.3) reaches down to 1.9 and
// overlaps. At (4, 2.3) the nearest corner (3.5, 2) is about 0.58 away, so it does not.
TEST(PhysicsQueries, OverlapCircleAndBoundsFollowScaleAndRotation) {
    PhysicsTestWorld w;
    GameObject& wood = w.Make("Wood", {3, 0});
    auto& box = wood.AddComponent<engine::BoxCollider>();
    box.SetSize({2, 1});
    wood.GetTransform().SetLocalScale({2, 1});
    wood.GetTransform().SetRotation(90);
    engine::Bounds b = box.Bounds();
    EXPECT_NEAR(b.Size().x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.Size().y, 4.0f, 1e-4f);
    EXPECT_EQ(w.physics.OverlapCircle({3, 2.3f}, 0.4f), &box);
    EXPECT_EQ(w.physics.OverlapCircle({4, 2.3f}, 0.4f), nullptr);
    EXPECT_EQ(w.physics.OverlapPoint({3, -1.9f}), &box);
}

}  // namespace
