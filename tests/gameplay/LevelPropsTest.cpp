/*
 * Checks the props of a level one at a time in a headless world: switch, chest, rock, coins,
 * movers, monster, volcano, spikes and teleports. A test places the prop from a shipped prefab,
 * from inline JSON or as a bare body with the component added, then brings a tagged body into
 * contact or lets time pass. Results are read from transforms, active flags, sprites and the
 * shared game state. Physics rules are counted in fixed steps, timed ones in seconds. Objects are
 * found by name and contacts depend on position, so loops that reuse a spot clear it before the
 * next round.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/EventConstants.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorComponent.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorSprite.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/TemplateLibrary.h"
#include "engine/tween/Ease.h"
#include "game/GameTestRegistry.h"
#include "gameplay/Bee.h"
#include "gameplay/Monster.h"
#include "gameplay/MoveCar.h"
#include "gameplay/PropsFixture.h"
#include "gameplay/RockMove.h"
#include "gameplay/Spike.h"
#include "gameplay/Switch.h"
#include "gameplay/Teleport.h"
#include "gameplay/Volcano.h"
#include "gameplay/internal/CoinBonus.h"
#include "gameplay/internal/DamageReceiver.h"

namespace {

class LevelPropsTest : public PropsFixture {};

TEST_F(LevelPropsTest, SwitchShrinksItsDoorAwayForEitherCharacter) {
    for (const char* who : {"Men", "Girl"}) {
        engine::GameObject& pair = Spawn("Prefabs/Switch", {0, 0});
        engine::GameObject& door = *pair.FindChild("Door");
        auto& sw = *pair.FindChild("Switch")->GetComponent<Switch>();
        float width = door.GetTransform().LocalScale().x;
        // Without a walker the door has to keep its width, so the later shrinking can only come
        // from the contact.
        RunFrames(3);
        EXPECT_FALSE(sw.IsOpen());
        EXPECT_FLOAT_EQ(door.GetTransform().LocalScale().x, width);

        engine::GameObject& walker = Body(who, who, {0, 0});
        Steps(2);
        EXPECT_TRUE(sw.IsOpen()) << who;
        // Two steps have passed but the door has lost only one portion of 0.15.
        EXPECT_NEAR(door.GetTransform().LocalScale().x, width - 0.15f, 1e-4) << who;
        int steps = 0;
        // The limit of 100 keeps a door that never shrinks from hanging the test.
        while (door.GetTransform().LocalScale().x > 0.0f && steps < 100) {
            EXPECT_TRUE(door.ActiveSelf());
            Steps(1);
            ++steps;
        }
        // A door 1.05 wide has 0.9 left after the first portion and needs 0.9 / 0.15 = 6 more
        // steps. One step either way allows for rounding that leaves a sliver of scale.
        EXPECT_NEAR(steps, (width - 0.15f) / 0.15f, 1.0f) << "0.15 of scale per step";
        EXPECT_TRUE(door.ActiveSelf()) << "off one step after nothing is left";
        Steps(1);
        EXPECT_FALSE(door.ActiveSelf()) << who;
        // Both rounds use the origin, so the first walker would press the second switch if it
        // stayed.
        world.Destroy(pair);
        world.Destroy(walker);
        RunFrames(1);
    }
}

TEST_F(LevelPropsTest, ChestStaysClosedUntilACharacterWalksInThenOpensForGood) {
    engine::GameObject& chest = Spawn("Prefabs/Chest", {0, 0});
    auto* animator = chest.GetComponentInChildren<engine::AnimatorComponent>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->GetAnimator(), nullptr) << "the chest's state machine did not load";
    ASSERT_NE(chest.GetComponentInChildren<engine::SkeletonAnimation>()->GetSkeleton(), nullptr);
    RunFrames(3);
    EXPECT_EQ(animator->GetAnimator()->CurrentStateName(), "Closed");
    EXPECT_FALSE(game->isOpenChest);

    engine::GameObject& walker = Body("Girl", "Girl", {0, 0});
    RunFrames(3);
    EXPECT_EQ(animator->GetAnimator()->CurrentStateName(), "Open");
    EXPECT_TRUE(game->isOpenChest);
    // Taking the walker away ends the contact, which is the moment a chest that merely follows its
    // visitor would close.
    world.Destroy(walker);
    RunFor(2.0);
    EXPECT_EQ(animator->GetAnimator()->CurrentStateName(), "Open") << "an opened chest does not close";
}

TEST_F(LevelPropsTest, RockPushedIntoWoodStopsForGood) {
    Wood({3, 0}, {0.5f, 4});
    engine::GameObject& rock = Body("Rock", "RockMove", {0, 0}, 0.3f);
    auto& body = rock.AddComponent<engine::Rigidbody>();
    rock.AddComponent<RockMove>();
    RunFrames(1);
    body.AddImpulse({4, 0});
    RunFor(2.0);
    float stoppedAt = rock.GetTransform().Position().x;
    EXPECT_LT(stoppedAt, 3.0f);
    // A kinematic body no longer responds to impulses, which is why the second push below must
    // leave the rock exactly where it stopped.
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_EQ(body.Velocity(), engine::Vec2{});

    body.AddImpulse({4, 0});
    RunFor(1.0);
    EXPECT_FLOAT_EQ(rock.GetTransform().Position().x, stoppedAt);
}

TEST_F(LevelPropsTest, EachCoinAddsFiveOnceAndIsGone) {
    Body("Coin A", "Untagged", {1, 0}).AddComponent<CoinBonus>();
    Body("Coin B", "Untagged", {2, 0}).AddComponent<CoinBonus>();
    Body("Men", "Men", {1.2f, 0});
    Body("Girl", "Girl", {1.2f, 0.1f});  // both on coin A in the same step
    Steps(1);
    // Two characters touch the coin, yet the total is 5 and not 10. Coin B, 0.8 away from the man,
    // is not collected.
    EXPECT_EQ(game->coinBonus, 5);
    EXPECT_EQ(world.Find("Coin A"), nullptr);
    Body("Men2", "Men", {2, 0});
    Steps(1);
    EXPECT_EQ(game->coinBonus, 10);
}

// One starting position and the far end of its 2 unit trip: 1 leads to -1, 0 to 2, and -1.5 to
// 0.5.
struct MoverCase {
    const char* name;
    MoveType axis;
    float start;
    float end;
};

class MoverTest : public PropsFixture, public ::testing::WithParamInterface<MoverCase> {};

// Inwards from a positive start, outwards from zero or below; back and forth forever.
TEST_P(MoverTest, TweensOneCoordinateBackAndForth) {
    const MoverCase& c = GetParam();
    auto text =
        std::string(
            R"({"root": {"components": [{"type": "Bee", "fields": {"moveDistance": 2, "moveDuration": 1, "moveType": ")") +
        (c.axis == MoveType::X ? "X" : "Y") + R"("}}]}})";
    auto loaded = engine::Template::Parse(text, "Bee", GameTestRegistry());
    ASSERT_TRUE(loaded) << loaded.error;
    // The coordinate that should not move is set to 5, a value no case travels through, so a tween
    // on the wrong axis shows up at the end.
    engine::Vec2 at = c.axis == MoveType::X ? engine::Vec2{c.start, 5} : engine::Vec2{5, c.start};
    engine::GameObject& bee = loaded.value->Instantiate(world, at);
    auto coord = [&] {
        return c.axis == MoveType::X ? bee.GetTransform().Position().x : bee.GetTransform().Position().y;
    };
    // For PositiveX the coordinate reads 0 after 0.5 s, -1 after 1 s and 1 again after 2 s. At 2
    // units per second the tolerance of 0.05 amounts to 0.025 s of travel.
    RunFor(0.5);
    EXPECT_NEAR(coord(), (c.start + c.end) / 2, 0.05f) << "linear unless told otherwise";
    RunFor(0.5);
    EXPECT_NEAR(coord(), c.end, 0.05f);
    RunFor(1.0);
    EXPECT_NEAR(coord(), c.start, 0.05f);
    EXPECT_FLOAT_EQ(c.axis == MoveType::X ? bee.GetTransform().Position().y : bee.GetTransform().Position().x,
                    5);
}

INSTANTIATE_TEST_SUITE_P(Starts, MoverTest,
                         ::testing::Values(MoverCase{"PositiveX", MoveType::X, 1, -1},
                                           MoverCase{"ZeroX", MoveType::X, 0, 2},
                                           MoverCase{"NegativeX", MoveType::X, -1.5f, 0.5f},
                                           MoverCase{"PositiveY", MoveType::Y, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelPropsTest, MoversFaceTheirWayAndAYMoverMirrorsHorizontallyWhenItTurnsDown) {
    engine::GameObject& car = Spawn("Prefabs/Car", {1, 0});
    auto& mover = *car.GetComponent<MoveCar>();
    RunFor(0.3);  // starts right of the centre: heads left at once
    EXPECT_FALSE(mover.IsFacingRight());
    // Facing left is shown by mirroring, so the sign of the x scale has to agree with the flag.
    EXPECT_LT(car.GetTransform().LocalScale().x, 0);

    auto parsed = engine::Template::Parse(
        R"({"root": {"components": [{"type": "Bee", "fields": {"moveDistance": 1, "moveDuration": 0.5, "moveType": "Y"}}]}})",
        "Bee", GameTestRegistry());
    ASSERT_TRUE(parsed) << parsed.error;
    engine::GameObject& bee = parsed.value->Instantiate(world, {0, -3});
    auto& beeMover = *bee.GetComponent<Bee>();
    // From y = -3 the bee rises to -2 in 0.5 s and then returns. At 0.25 s it is halfway up, and
    // at 0.75 s halfway down again.
    RunFor(0.25);
    EXPECT_TRUE(beeMover.IsFacingTop());
    EXPECT_GT(bee.GetTransform().LocalScale().x, 0);
    RunFor(0.5);
    EXPECT_FALSE(beeMover.IsFacingTop());
    EXPECT_LT(bee.GetTransform().LocalScale().x, 0);
}

// The man waits at x = 3, out of the monster's reach; the tests move him to 1.6 to make contact
// and to 5 to break it.
class MonsterTest : public PropsFixture {
protected:
    MonsterTest() {
        engine::GameObject& o = Body("Monster", "Untagged", {0, 0}, 1.5f);
        monster = &o.AddComponent<Monster>();
        player = &Body("Men", "Men", {3, 0}, 0.3f, "Player");
        // One frame runs before a test begins, so the monster is already listening when events are
        // emitted.
        RunFrames(1);
    }
    engine::Vec2 At() const { return monster->Object().GetTransform().Position(); }
    Monster* monster = nullptr;
    engine::GameObject* player = nullptr;
};

TEST_F(MonsterTest, ChasesAPlayerThatEntersItsRange) {
    // Ten steps without contact show that the monster does not set off by itself.
    Steps(10);
    EXPECT_EQ(At(), engine::Vec2{});
    player->GetTransform().SetPosition({1.6f, 0});
    Steps(1);
    EXPECT_TRUE(monster->IsMoving());
    // 25 steps of 0.02 s make the half second. The step before it made the contact, and the
    // tolerance of 0.03 leaves room for one step of travel, 0.02.
    Steps(25);  // 1 unit per second for 0.5 s
    EXPECT_NEAR(At().x, 0.5f, 0.03f);
    EXPECT_NEAR(At().y, 0.0f, 1e-4);
    EXPECT_TRUE(monster->IsFacingRight());
}

TEST_F(MonsterTest, CalmsOnEndDistanceLineAndIsReArmedByAnotherContact) {
    player->GetTransform().SetPosition({1.6f, 0});
    Steps(5);
    EventManager::EmitEvent(EventConstants::END_DISTANCE_LINE);
    // The man is still within reach, so standing still from here on is due to the event alone.
    engine::Vec2 stopped = At();
    Steps(5);
    EXPECT_EQ(At(), stopped);
    // Contact has to end before it can begin again; a man who simply stayed would not count as a
    // new one.
    player->GetTransform().SetPosition({5, 0});
    Steps(1);
    player->GetTransform().SetPosition({1.6f, 0});
    Steps(5);
    EXPECT_GT(At().x, stopped.x);
}

TEST_F(MonsterTest, FreezesForGoodOnNoMoveAndOnCheckWin) {
    for (auto event : {EventConstants::NO_MOVE, EventConstants::CHECK_WIN}) {
        monster->Object().GetTransform().SetPosition({0, 0});
        player->GetTransform().SetPosition({1.6f, 0});
        Steps(2);
        EventManager::EmitEvent(event);
        engine::Vec2 frozen = At();
        // Leaving and coming back is what re-arms a calmed monster in the test above. Here the
        // same moves must have no effect.
        player->GetTransform().SetPosition({5, 0});
        Steps(1);
        player->GetTransform().SetPosition({1.6f, 0});
        Steps(10);
        EXPECT_EQ(At(), frozen) << event;
    }
}

TEST_F(LevelPropsTest, VolcanoFiresAtOnceAndEveryFiveSecondsBulletsKillAndWoodStopsThem) {
    engine::GameObject& volcano = Spawn("Prefabs/Volcano", {2, 0});
    (void)volcano;
    Wood({-2, 0}, {0.4f, 3});
    RunFrames(2);
    ASSERT_NE(world.Find("Bullet(Clone)"), nullptr) << "fired at activation";
    engine::GameObject* bullet = world.Find("Bullet(Clone)");
    EXPECT_EQ(bullet->Tag(), "Trap");
    float x0 = bullet->GetTransform().Position().x;
    RunFor(0.5);
    EXPECT_NEAR(bullet->GetTransform().Position().x, x0 - 1.0f, 0.05f) << "2 units per second, leftwards";
    // The wall is at most 4 units from the volcano, 2 s of flight at this speed, so by 2.5 s the
    // bullet has met it. The next shot is not due before 5 s, so no other bullet can be found by
    // that name.
    RunFor(2.0);
    // The world is searched afresh because the old pointer must not be used once its object is
    // destroyed.
    EXPECT_EQ(world.Find("Bullet(Clone)"), nullptr) << "the wall took it";

    engine::GameObject& girl = Body("Girl", "Girl", {1, 0}, 0.3f, "Player");
    girl.AddComponent<DamageReceiver>();
    // 0.5 + 2.0 + 2.6 s add up to 5.1 s, just past the second shot.
    RunFor(2.6);  // the second shot leaves at 5 s
    EXPECT_TRUE(game->isLose);
    // The reason for the loss is the tag of what hit her, the same "Trap" the first bullet
    // carried.
    EXPECT_EQ(EventManager::GetString(EventConstants::CHECK_LOSE), "Trap");
    RunFrames(2);
    EXPECT_EQ(world.Find("Bullet(Clone)"), nullptr) << "a bullet that hits a character is gone";
}

// Where a picture points: from the middle of everything drawn towards the
// middle of its solid part, so a bullet's trail lies behind its nose.
engine::Vec2 Heading(const engine::VectorSprite& sprite) {
    // The seeds lie far outside a picture, so the first point replaces them. If no shape is filled
    // they cancel out to a middle of (0, 0).
    engine::Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (const auto& shape : sprite.Shapes()) {
        if (shape.kind != engine::VectorSprite::ShapeKind::Fill) {
            continue;
        }
        for (engine::Vec2 p : shape.points) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    }
    const engine::Rect& all = sprite.Bounds();
    // With a solid part from x = 2 to 4 in a picture from 0 to 4, the middles are 3 and 2 and the
    // result points right by 1. The length carries no meaning, but it must not be zero, since the
    // caller divides by it.
    return (low + high) * 0.5f - engine::Vec2{all.x + all.w * 0.5f, all.y + all.h * 0.5f};
}

// A volcano firing `direction`, in a scratch folder beside a copy of the
// shipped bullet, so its template finds the bullet by key.
std::shared_ptr<const engine::Template> VolcanoFiring(engine::TemplateLibrary& library,
                                                      const std::string& direction) {
    std::filesystem::create_directories(library.Root() / "Prefabs");
    // Runs once per direction on the same folder, so an existing copy has to be overwritten rather
    // than reported as an error.
    std::filesystem::copy_file(std::string(LOOLINE_CONTENT_DIR) + "/Prefabs/Bullet.json",
                               library.Root() / "Prefabs/Bullet.json",
                               std::filesystem::copy_options::overwrite_existing);
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before Load reads it. The direction serves as file name, template key and field
    // value alike.
    std::ofstream(library.Root() / (direction + ".json"))
        << R"({"root": {"tag": "Wood", "components": [{"type": "Volcano", "fields": {"bullet": "Prefabs/Bullet",
              "bulletSpawnPoint": {"ref": "spawn"}, "directionType": ")"
        << direction << R"("}}], "children": [{"id": "spawn", "name": "SpawnPoint"}]}})";
    return library.Load(direction).value;
}

TEST_F(LevelPropsTest, EveryBulletIsDrawnNoseFirstAlongItsCourse) {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("looline_volcano_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    engine::TemplateLibrary library(folder, GameTestRegistry());
    for (const char* direction : {"Left", "Right", "Top", "Bottom"}) {
        auto volcanoTemplate = VolcanoFiring(library, direction);
        ASSERT_NE(volcanoTemplate, nullptr) << direction;
        engine::GameObject& volcano = volcanoTemplate->Instantiate(world);
        RunFrames(2);
        engine::GameObject* bullet = world.Find("Bullet(Clone)");
        ASSERT_NE(bullet, nullptr) << direction;
        // The velocity is what the bullet really does, so the picture is compared with that and
        // not with the name of the direction.
        engine::Vec2 course = bullet->GetComponent<engine::Rigidbody>()->Velocity();
        const engine::VectorSprite& art =
            atlas.Find(bullet->GetComponent<engine::SpriteRenderer>()->Sprite());
        // Rotation is in degrees, while cos and sin take radians.
        float turn = bullet->GetTransform().Rotation() * 3.14159265f / 180.0f;
        engine::Vec2 nose = Heading(art);
        // Turns the nose counterclockwise by the bullet's rotation: (1, 0) turned by 90 degrees
        // becomes (0, 1).
        engine::Vec2 drawn{nose.x * std::cos(turn) - nose.y * std::sin(turn),
                           nose.x * std::sin(turn) + nose.y * std::cos(turn)};
        // The cosine of the angle between picture and course: 1 when they agree, -1 when the
        // bullet flies tail first. The limit of 0.99 allows about 8 degrees.
        float along = (drawn.x * course.x + drawn.y * course.y) / (drawn.Length() * course.Length());
        EXPECT_GT(along, 0.99f) << direction << ": the nose is drawn "
                                << std::acos(along) * 180.0f / 3.14159265f
                                << " degrees off the bullet's course";
        // The next round looks for a bullet by the same name, so this one and the volcano that
        // could fire more have to go first.
        world.Destroy(*bullet);
        world.Destroy(volcano);
        RunFrames(1);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(LevelPropsTest, SpikesComeOutAtOnceAndToggleEveryFourSeconds) {
    engine::GameObject& spike = Spawn("Prefabs/Spike", {0, 0});
    engine::GameObject* point = spike.FindChild("PointAttack");
    ASSERT_NE(point, nullptr);
    const auto* look = spike.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(look, nullptr);
    // These two frames also shift the later checks a little past 4 s and 8 s, so each reads the
    // state after a toggle and not right on it.
    RunFrames(2);
    // The attack point and the picture are checked together each time, since spikes that look
    // retracted must not leave the point active.
    EXPECT_TRUE(point->ActiveSelf());
    EXPECT_EQ(look->Sprite(), "Spike");
    RunFor(4.0);
    EXPECT_FALSE(point->ActiveSelf());
    EXPECT_EQ(look->Sprite(), "SpikeRetracted") << "down, the spikes show a picture of their own";
    RunFor(4.0);
    EXPECT_TRUE(point->ActiveSelf());
    EXPECT_EQ(look->Sprite(), "Spike");
}

TEST_F(LevelPropsTest, TeleportPairPointsAtEachOther) {
    engine::GameObject& pair = Spawn("Prefabs/TeleportPair", {0, 0});
    engine::GameObject* a = pair.FindChild("TeleportA");
    engine::GameObject* b = pair.FindChild("TeleportB");
    ASSERT_TRUE(a && b);
    // Each end must hold the very object of the other, found within this pair and not by a search
    // of the world.
    EXPECT_EQ(a->GetComponent<Teleport>()->GetDestination(), b);
    EXPECT_EQ(b->GetComponent<Teleport>()->GetDestination(), a);
    EXPECT_EQ(a->Tag(), "Teleport");
}

}  // namespace
