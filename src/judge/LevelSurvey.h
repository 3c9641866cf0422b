#pragma once

#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/physics/Bounds.h"
#include "engine/runtime/Vec2.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// What a level holds at its start, in world units, for the level judge:
// who walks where, what blocks a line, what kills, and every object's box.
// Taken from the level as the game built it, never from its file.
struct LevelSurvey {
    // A character's feet are at its position and its body, a circle of
    // BODY_RADIUS, BODY_RAISE above them; the figure is about a unit tall.
    static constexpr float BODY_RAISE = 0.45f;
    static constexpr float BODY_RADIUS = 0.35f;
    static constexpr float FIGURE_HEIGHT = 1.0f;

    struct Walker {
        std::string name;
        GenderType gender = GenderType::MEN;
        CharacterType type = CharacterType::Normal;
        engine::Vec2 feet;
        engine::Vec2 Body() const { return feet + engine::Vec2{0.0f, BODY_RAISE}; }
        engine::Bounds Figure() const;
    };
    struct Goal {
        std::string name;
        GenderType gender = GenderType::MEN;
        engine::Vec2 position;
        engine::Bounds box;  // its colliders together
        bool Accepts(GenderType walker) const { return gender == walker || gender == GenderType::OTHER; }
    };
    struct Circle {
        engine::Vec2 center;
        float radius = 0.0f;
    };
    struct Lane {
        std::string volcano;
        engine::Vec2 spawn;
        engine::Vec2 direction;
        float halfWidth = 0.15f;  // the bullet's radius
    };
    // One object of the level as a designer placed it.
    struct Piece {
        std::string name;
        std::string kind;    // "character", "toilet", "toilet_other", "wall", "spike", ...
        engine::Bounds box;  // its solid or deadly parts, a character's whole figure
        bool isWall = false;
    };

    std::vector<Walker> walkers;  // in the level's order
    std::vector<Goal> toilets;
    std::vector<engine::Bounds> walls;  // what a line cannot cross at the start (doors included)
    std::vector<engine::Bounds> doors;  // the walls a switch takes away
    std::vector<engine::Bounds> traps;  // deadly parts at the start
    std::vector<Circle> monsters;       // a monster's reach
    std::vector<Lane> lanes;            // one per volcano
    std::vector<Piece> pieces;
    std::vector<double> cycles;  // seconds of each moving trap's cycle
    float timeLevelMode = 0.0f;

    static LevelSurvey Take(engine::GameObject& level);
    // The deadly parts of whatever is tagged "Trap" right now (bullets in
    // flight, spikes out, bees where they are), for sweeping a cycle.
    static std::vector<engine::Bounds> TrapsNow(engine::GameObject& level);
    // The same over the whole world: a volcano's bullets are not the level's children.
    static std::vector<engine::Bounds> TrapsNow(const engine::World& world);
    // The shortest time after which every moving trap is back where it
    // started (in tenths of a second, so 5 s and 8 s give 40 s); 0 when
    // nothing moves.
    double Cycle() const;
    bool IsTimed() const { return timeLevelMode > 0.0f; }
};
