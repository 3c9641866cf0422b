/*
 * Checks that two colliders crossing each other report enter, stay and exit to both objects when
 * at least one is a trigger, and that two solid ones stay silent. A case describes mover and
 * target as plain data; Build turns them into objects in a fresh PhysicsTestWorld, the mover at x
 * = -3 and the target at the origin. The test drives the mover across for 72 ticks and then
 * searches the world's journal for entries of the form self.Event:other. A new combination needs
 * just another PairCase in the list at the end.
 */
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using engine::BodyType;
using engine::GameObject;
using engine::Vec2;

namespace {

// None means that Build adds no Rigidbody at all, a different setup from a Rigidbody of type
// Static.
enum class Body { None, Static, Kinematic, Dynamic };
enum class Shape { Circle, Box, Polygon, Edge };
// Selects what moves the mover: the test, writing its transform before each tick, or the physics
// step, from a velocity set once before the first tick.
enum class Motion { TransformWrites, Velocity };

// One object of a pair. The name also serves as the key by which the journal is searched, so the
// two sides of a case need different names.
struct Side {
    const char* name;
    const char* tag;
    bool playerLayer;
    Body body;
    Shape shape;
    bool trigger;
};

struct PairCase {
    const char* title;
    Side mover;
    Side target;
    Motion motion;
    bool reports;
};

// Goes through the base pointer so that the trigger flag is set in one place for all shapes. Each
// Shape needs its own case here, since c starts as null and is dereferenced after the switch.
void AddShape(GameObject& o, Shape shape, bool trigger) {
    engine::Collider* c = nullptr;
    switch (shape) {
        case Shape::Circle:
            c = &o.AddComponent<engine::CircleCollider>();
            break;
        case Shape::Box:
            c = &o.AddComponent<engine::BoxCollider>();
            break;
        case Shape::Polygon: {
            auto& p = o.AddComponent<engine::PolygonCollider>();
            p.SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.6f}});
            c = &p;
            break;
        }
        case Shape::Edge: {
            // A drawn line standing across the mover's path.
            auto& e = o.AddComponent<engine::EdgeCollider>();
            e.SetPoints({{0, -1}, {0, -0.3f}, {0, 0.4f}, {0, 1}});
            e.SetEdgeRadius(0.05f);
            c = &e;
            break;
        }
    }
    c->SetIsTrigger(trigger);
}

GameObject& Build(PhysicsTestWorld& w, const Side& side, Vec2 at) {
    GameObject& o = w.Make(side.name, at, side.tag, side.playerLayer ? w.player : 0);
    if (side.body != Body::None) {
        auto& rb = o.AddComponent<engine::Rigidbody>();
        rb.SetType(side.body == Body::Static      ? BodyType::Static
                   : side.body == Body::Kinematic ? BodyType::Kinematic
                                                  : BodyType::Dynamic);
    }
    AddShape(o, side.shape, side.trigger);
    return o;
}

// The level parts, as the level templates set them up.
const Side kMen{"Men", "Men", true, Body::Dynamic, Shape::Circle, true};
const Side kMenKinematic{"Men", "Men", true, Body::Kinematic, Shape::Box, true};
const Side kGirl{"Girl", "Girl", true, Body::Kinematic, Shape::Circle, true};
const Side kTrap{"Spike", "Trap", false, Body::None, Shape::Box, true};
const Side kToilet{"ToiletMen", "ToiletMen", false, Body::None, Shape::Box, true};
const Side kWood{"Wood", "Wood", false, Body::None, Shape::Box, false};
// Shares the tag of kTrap but not its name, and the journal checks go by name.
const Side kBullet{"Bullet", "Trap", false, Body::Dynamic, Shape::Circle, true};
const Side kRock{"Rock", "RockMove", false, Body::Dynamic, Shape::Circle, true};
const Side kLine{"LineMen(Clone)", "Untagged", false, Body::Kinematic, Shape::Edge, true};
// Has no Rigidbody, and neither has kTrap, so LineMovedOntoTrap expects reports from a pair
// without a body on either side.
const Side kStaticLine{"LineGirl(Clone)", "Untagged", false, Body::None, Shape::Edge, true};

class TriggerPairs : public testing::TestWithParam<PairCase> {};

// The mover crosses the target from x = -3 to x = +3, by transform writes
// between frames (as a tween does) or by its body's velocity.
TEST_P(TriggerPairs, ReportEnterStaysAndOneExitOnBothSides) {
    const PairCase& c = GetParam();
    PhysicsTestWorld w;
    GameObject& mover = Build(w, c.mover, {-3, 0});
    Build(w, c.target, {0, 0});
    if (c.motion == Motion::Velocity) {
        // Needs a mover with a Rigidbody, as the result of GetComponent is dereferenced; a mover
        // with Body::None has to use TransformWrites.
        mover.GetComponent<engine::Rigidbody>()->SetVelocity({5, 0});
    }
    // Both motions cover 1/12 unit a tick: 5 / 60 by velocity, 1 / 12 by the formula below. The
    // last write is -3 + 71/12, about 2.92, while 72 ticks of velocity end near 3, so both get
    // past the 2.5 checked afterwards.
    for (int frame = 0; frame < 72; ++frame) {
        if (c.motion == Motion::TransformWrites)
            mover.GetTransform().SetPosition({-3.0f + frame / 12.0f, 0});
        w.world.Tick(1.0f / 60.0f);
    }
    EXPECT_GT(mover.GetTransform().Position().x, 2.5f) << "the mover went through";
    std::string m = c.mover.name;
    std::string t = c.target.name;
    if (!c.reports) {
        // GoogleTest evaluates the streamed message just on failure, so front() is reached with a
        // non-empty journal.
        EXPECT_TRUE(w.journal.empty()) << w.journal.front();
        return;
    }
    for (auto [self, other] : {std::pair{m, t}, std::pair{t, m}}) {
        // Enter and Exit are exact, which catches a contact that flickers during the crossing;
        // Stay has a lower bound because the length of the overlap depends on the two shapes.
        EXPECT_EQ(w.Count(self + ".Enter:" + other), 1) << self;
        EXPECT_GE(w.Count(self + ".Stay:" + other), 3) << self;
        EXPECT_EQ(w.Count(self + ".Exit:" + other), 1) << self;
        EXPECT_LT(w.IndexOf(self + ".Enter:" + other), w.IndexOf(self + ".Stay:" + other));
        EXPECT_LT(w.IndexOf(self + ".Stay:" + other), w.IndexOf(self + ".Exit:" + other));
    }
}

// The lambda at the end makes the title part of the test name, so titles must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    LevelPairs, TriggerPairs,
    testing::Values(PairCase{"DynamicCharacterTouchesTrap", kMen, kTrap, Motion::TransformWrites, true},
                    PairCase{"KinematicCharacterTouchesTrap", kMenKinematic, kTrap, Motion::TransformWrites,
                             true},
                    PairCase{"CharacterTouchesCharacter", kMen, kGirl, Motion::TransformWrites, true},
                    PairCase{"KinematicCharactersTouch", kMenKinematic, kGirl, Motion::TransformWrites, true},
                    PairCase{"CharacterEntersToilet", kMen, kToilet, Motion::TransformWrites, true},
                    PairCase{"CharacterOnSwitch",
                             kMenKinematic,
                             {"Switch", "Untagged", false, Body::None, Shape::Box, true},
                             Motion::TransformWrites,
                             true},
                    PairCase{"CharacterOnCoin",
                             kGirl,
                             {"Coin", "Untagged", false, Body::None, Shape::Circle, true},
                             Motion::TransformWrites,
                             true},
                    PairCase{"CharacterOnChest",
                             kMen,
                             {"Chest", "Untagged", false, Body::None, Shape::Polygon, true},
                             Motion::TransformWrites,
                             true},
                    PairCase{"CharacterOnGift",
                             kGirl,
                             {"Gift", "Gift", false, Body::Static, Shape::Box, true},
                             Motion::TransformWrites,
                             true},
                    PairCase{"CharacterOnTeleport",
                             kMenKinematic,
                             {"Teleport", "Teleport", false, Body::None, Shape::Circle, true},
                             Motion::TransformWrites,
                             true},
                    PairCase{"CharacterTouchesRock", kGirl, kRock, Motion::TransformWrites, true},
                    PairCase{"SolidCharacterOnTrap",
                             {"Men", "Men", true, Body::Kinematic, Shape::Circle, false},
                             kTrap,
                             Motion::TransformWrites,
                             true},
                    PairCase{"BulletHitsCharacter", kBullet, kGirl, Motion::Velocity, true},
                    PairCase{"BulletHitsWood", kBullet, kWood, Motion::Velocity, true},
                    PairCase{"RockSlidesIntoWood", kRock, kWood, Motion::Velocity, true},
                    PairCase{"KinematicLineMovedOntoWood", kLine, kWood, Motion::TransformWrites, true},
                    PairCase{"LineMovedOntoTrap", kStaticLine, kTrap, Motion::TransformWrites, true},
                    PairCase{"LineMovedOntoToilet", kLine, kToilet, Motion::TransformWrites, true},
                    PairCase{"KinematicLineByVelocityOntoWood", kLine, kWood, Motion::Velocity, true},
                    PairCase{"TwoSolidsReportNothing",
                             {"Men", "Men", true, Body::Kinematic, Shape::Box, false},
                             kWood,
                             Motion::TransformWrites,
                             false}),
    [](const testing::TestParamInfo<PairCase>& info) { return std::string(info.param.title); });

}  // namespace
