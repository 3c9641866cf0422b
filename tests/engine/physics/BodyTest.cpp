/*
 * Checks how rigidbodies move, collide and let go of their colliders, by running a known number of
 * fixed steps and comparing with hand-computed results. A step lasts 0.02 s, so distances follow
 * from velocity × steps × 0.02. Changes made through the body or the transform between steps are
 * picked up by the step that follows. Tests that loop over variants build a new world for each, so
 * nothing carries over.
 */
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "engine/log/Log.h"

using engine::BodyType;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vec2;

namespace {

// 25 steps are 0.5 s, so a velocity of 4 moves a body 2 units. The static body keeps its place
// although it was given the same velocity.
TEST(Rigidbodies, VelocityMovesDynamicAndKinematicBodiesButNotStaticOnes) {
    struct Case {
        BodyType type;
        float expectedX;
    };
    for (Case c :
         {Case{BodyType::Dynamic, 2.0f}, Case{BodyType::Kinematic, 2.0f}, Case{BodyType::Static, 0.0f}}) {
        PhysicsTestWorld w;
        GameObject& o = w.Make("Body", {0, 0});
        auto& rb = o.AddComponent<Rigidbody>();
        rb.SetType(c.type);
        o.AddComponent<engine::CircleCollider>();
        rb.SetVelocity({4, 0});
        w.Step(25);
        EXPECT_NEAR(o.GetTransform().Position().x, c.expectedX, 1e-3f) << static_cast<int>(c.type);
    }
}

TEST(Rigidbodies, ImpulseChangesVelocityByItsMassAndKinematicStopsARock) {
    PhysicsTestWorld w;
    GameObject& rock = w.Make("Rock", {0, 0}, "RockMove");
    auto& rb = rock.AddComponent<Rigidbody>();
    rock.AddComponent<engine::CircleCollider>().SetIsTrigger(true);
    rb.SetMass(2);
    rb.AddImpulse({3, 0});
    w.Step();
    // An impulse of 3 on a mass of 2 changes the velocity by 3 / 2 = 1.5. Together with the 49
    // steps below this makes 50 steps, or 1 s, hence the position 1.5.
    EXPECT_NEAR(rb.Velocity().x, 1.5f, 1e-4f);
    w.Step(49);
    EXPECT_NEAR(rock.GetTransform().Position().x, 1.5f, 0.01f) << "no friction, no gravity";

    // Kinematic bodies still move by their velocity, so what is left from the first half must be
    // cleared; otherwise the rock would drift and hide whether the impulse was ignored.
    rb.SetVelocity({});
    rb.SetAngularVelocity(0);
    rb.SetIsKinematic(true);
    rb.AddImpulse({10, 0});  // kinematic bodies ignore impulses
    w.Step(10);
    EXPECT_NEAR(rock.GetTransform().Position().x, 1.5f, 0.01f);
    EXPECT_TRUE(rb.IsKinematic());
}

TEST(Rigidbodies, ForcesAndGravityScaleActOnlyWhenAsked) {
    PhysicsTestWorld w;
    w.physics.SetGravity({0, -10});
    GameObject& o = w.Make("Body", {0, 0});
    auto& rb = o.AddComponent<Rigidbody>();
    o.AddComponent<engine::CircleCollider>();
    w.Step(10);
    EXPECT_EQ(o.GetTransform().Position().y, 0.0f) << "gravity scale 0 by default";
    rb.SetGravityScale(1);
    w.Step(10);
    // Each step adds -10 × 0.02 = -0.2, about -2 after 10 steps; the bound of -1.5 leaves some
    // room.
    EXPECT_LT(rb.Velocity().y, -1.5f);
    // Gravity and the speed it built up are removed, so that the force alone accounts for the
    // velocity measured next.
    rb.SetGravityScale(0);
    rb.SetVelocity({});
    rb.AddForce({50, 0});  // one step at mass 1: 50 × 0.02
    w.Step();
    EXPECT_NEAR(rb.Velocity().x, 1.0f, 1e-4f);
}

// Left alone, the rock travels 5 units in 50 steps, from -2 to 3, which is past the wood at 0.
// When the layers interact it has to stay on the left of the box. The wood is on layer 0, the
// default of Make, hence the 0 passed to the matrix.
TEST(Rigidbodies, SolidRockStopsAtWoodUnlessTheMatrixKeepsThemApart) {
    for (bool separated : {false, true}) {
        PhysicsTestWorld w;
        GameObject& rock = w.Make("Rock", {-2, 0});
        rock.SetLayer(engine::Layers::Register("Rock"));
        auto& rb = rock.AddComponent<Rigidbody>();
        rock.AddComponent<engine::CircleCollider>();
        w.Make("Wood", {0, 0}, "Wood").AddComponent<engine::BoxCollider>();
        if (separated)
            w.physics.Matrix().SetInteracts(rock.Layer(), 0, false);
        rb.SetVelocity({5, 0});
        w.Step(50);
        if (separated) {
            EXPECT_GT(rock.GetTransform().Position().x, 2.0f);
        } else {
            EXPECT_LT(rock.GetTransform().Position().x, -0.9f);
        }
        EXPECT_TRUE(w.journal.empty()) << "solids collide without trigger calls";
    }
}

TEST(Rigidbodies, TransformWritesTeleportDynamicBodies) {
    PhysicsTestWorld w;
    GameObject& o = w.Make("Men", {0, 0});
    auto& rb = o.AddComponent<Rigidbody>();
    o.AddComponent<engine::CircleCollider>();
    rb.SetVelocity({1, 0});
    w.Step(5);
    o.GetTransform().SetPosition({10, 10});
    w.Step();
    // The written position replaces the simulated one but the velocity is kept: one step of 1 ×
    // 0.02 takes x from 10 to 10.02.
    EXPECT_NEAR(o.GetTransform().Position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(o.GetTransform().Position().y, 10.0f, 1e-4f);
}

TEST(Rigidbodies, CollidersOfARemovedBodyStayWhereTheirTransformIs) {
    PhysicsTestWorld w;
    GameObject& men = w.Make("Men", {0, 0});
    auto& rb = men.AddComponent<Rigidbody>();
    GameObject& feet = w.Make("Feet", {0, 0});
    feet.SetParent(&men);
    auto& circle = feet.AddComponent<engine::CircleCollider>();
    rb.SetVelocity({5, 0});
    w.Step(10);
    EXPECT_EQ(circle.AttachedRigidbody(), &rb);
    // Destruction is deferred, so the body still takes part in the next step. Ten steps of 5 ×
    // 0.02 reach 1.0, that last one reaches 1.1, and the ten steps after it leave the feet there.
    w.world.Destroy(rb);
    w.Step();
    EXPECT_EQ(circle.AttachedRigidbody(), nullptr);
    w.Step(10);
    EXPECT_NEAR(feet.GetTransform().Position().x, 1.1f, 1e-3f) << "the body's last step, then no more";
    EXPECT_EQ(w.physics.OverlapPoint({1.1f, 0}), &circle);
}

// A world of static shapes alone is not stepped through Box2D: a rock
// thrown in later must meet the moved walls exactly as in a world that
// always held a body, a corner it hits on two sides at once included.
TEST(Rigidbodies, ARockArrivingAmongMovedWallsBouncesAsIfTheWorldHadAlwaysStepped) {
    // Runs the same scene with or without a body present from the beginning and returns where the
    // rock ends up and how fast it moves. The extra body waits at (100, 100), out of reach, so its
    // only influence is that the world is stepped while the walls move.
    auto throwRock = [](bool bodyFromTheStart) {
        PhysicsTestWorld w;
        if (bodyFromTheStart)
            w.Make("Far", {100, 100}).AddComponent<Rigidbody>();
        std::vector<GameObject*> walls;
        for (int i = 0; i < 3; ++i) {
            GameObject& wall = w.Make("Wall" + std::to_string(i), {3.0f + i, 0}, "Wood");
            wall.AddComponent<engine::BoxCollider>();
            walls.push_back(&wall);
        }
        for (int step = 0; step < 30; ++step) {
            // One wall slides along x, one along y and one turns, so both position and rotation
            // changes have to be carried over to the shapes before the rock arrives.
            walls[0]->GetTransform().SetPosition({0.05f * step, 1.0f});
            walls[1]->GetTransform().SetPosition({1.0f, 0.04f * step - 1.2f});
            walls[2]->GetTransform().SetRotation(3.0f * step);
            w.Step();
        }
        GameObject& rock = w.Make("Rock", {-2, -2});
        auto& rb = rock.AddComponent<Rigidbody>();
        rock.AddComponent<engine::CircleCollider>().SetRadius(0.4f);
        rb.SetVelocity({6, 5});
        w.Step(60);
        return std::make_pair(rock.GetTransform().Position(), rb.Velocity());
    };
    const auto [alone, aloneVelocity] = throwRock(false);
    const auto [stepped, steppedVelocity] = throwRock(true);
    EXPECT_NE(aloneVelocity.x, 6.0f) << "the rock must hit a wall";
    // Exact equality is intended here: both runs must do the same arithmetic, so no tolerance is
    // given. The check on the velocity guards against a throw that misses, which would make the
    // two runs equal without proving anything.
    EXPECT_EQ(alone.x, stepped.x);
    EXPECT_EQ(alone.y, stepped.y);
    EXPECT_EQ(aloneVelocity.x, steppedVelocity.x);
    EXPECT_EQ(aloneVelocity.y, steppedVelocity.y);
}

// A refused value leaves the previous mass in force, here the default of 1, instead of clamping to
// some minimum.
TEST(Rigidbodies, ABadMassIsRefusedWithAnError) {
    PhysicsTestWorld w;
    auto& rb = w.Make("Rock", {0, 0}).AddComponent<Rigidbody>();
    engine::LogCapture log;
    rb.SetMass(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Rigidbody on \"Rock\": mass must be above 0 (got 0.000000); keeping 1.000000"));
    EXPECT_EQ(rb.Mass(), 1.0f);
}

}  // namespace
