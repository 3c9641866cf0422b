/*
 * Turns a built level into plain boxes, points and cycle times. Take reads the characters from the
 * level's LevelObj, then goes through the level's direct children: CollectColliders gathers the
 * active colliders at and below a child, KindOf names it, and each box joins the child's own piece
 * or that of a door or teleport end below it. TrapsNow keeps no state, so it can be called again
 * as things move; Take uses it once for the start. Cycle combines the periods Take gathered.
 */
#include "judge/LevelSurvey.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/World.h"
#include "gameplay/Base.h"
#include "gameplay/Bee.h"
#include "gameplay/Character.h"
#include "gameplay/GameHint.h"
#include "gameplay/Monster.h"
#include "gameplay/MoveCar.h"
#include "gameplay/RockMove.h"
#include "gameplay/Spike.h"
#include "gameplay/Switch.h"
#include "gameplay/Teleport.h"
#include "gameplay/Toilet.h"
#include "gameplay/Volcano.h"
#include "level/LevelObj.h"

namespace {

engine::Bounds Union(const engine::Bounds& a, const engine::Bounds& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

bool Active(const engine::Collider& collider) {
    return collider.Enabled() && collider.Object().ActiveInHierarchy();
}

// Every active collider at or below `object`, skipping a monster's reach.
void CollectColliders(engine::GameObject& object, std::vector<engine::Collider*>& out) {
    // Asked anew for each object on the way down, so only triggers on the monster's own object are
    // left out.
    const bool reach = object.GetComponent<Monster>() != nullptr;
    for (engine::Collider* collider : object.GetComponents<engine::Collider>()) {
        if (Active(*collider) && !(reach && collider->IsTrigger()))
            out.push_back(collider);
    }
    for (engine::GameObject* child : object.Children()) CollectColliders(*child, out);
}

// The first match wins, so the order matters: a spike tagged "Trap" is still a "spike". Tags come
// after the components, and an object that fits nothing goes by its own name.
std::string KindOf(engine::GameObject& object) {
    if (object.GetComponent<Base>())
        return "character";
    if (auto* toilet = object.GetComponent<Toilet>()) {
        return toilet->GetGenderType() == GenderType::OTHER ? "toilet_other" : "toilet";
    }
    if (object.GetComponent<Spike>())
        return "spike";
    if (object.GetComponent<Volcano>())
        return "volcano";
    if (object.GetComponent<Bee>())
        return "bee";
    if (object.GetComponent<MoveCar>())
        return "car";
    if (object.GetComponent<Monster>())
        return "monster";
    if (object.GetComponent<Switch>())
        return "switch";
    if (object.GetComponentInChildren<Teleport>(true))
        return "teleport";
    if (object.GetComponent<RockMove>())
        return "rock";
    if (object.CompareTag("Wood"))
        return "wall";
    if (object.CompareTag("Trap"))
        return "trap";
    return object.Name();
}

// Hint, lines and the red segment are drawing aids, not things in the level.
bool IsAid(engine::GameObject& object) {
    return object.Name() == "LineFalse" || object.GetComponentInChildren<GameHint>(true) != nullptr;
}

void AddTraps(engine::GameObject& object, std::vector<engine::Bounds>& out) {
    // An inactive object switches off everything below it, so the walk can stop here.
    if (!object.ActiveInHierarchy())
        return;
    const bool reach = object.GetComponent<Monster>() != nullptr;
    // The tag counts per object: a tagged child of an untagged parent is found, while an untagged
    // child of a tagged one adds nothing.
    if (object.CompareTag("Trap")) {
        for (engine::Collider* collider : object.GetComponents<engine::Collider>()) {
            if (Active(*collider) && !(reach && collider->IsTrigger()))
                out.push_back(collider->Bounds());
        }
    }
    for (engine::GameObject* child : object.Children()) AddTraps(*child, out);
}

}  // namespace

// Feet at (2, 1) give a box from (1.65, 1) to (2.35, 2).
engine::Bounds LevelSurvey::Walker::Figure() const {
    return {{feet.x - BODY_RADIUS, feet.y}, {feet.x + BODY_RADIUS, feet.y + FIGURE_HEIGHT}};
}

std::vector<engine::Bounds> LevelSurvey::TrapsNow(engine::GameObject& level) {
    std::vector<engine::Bounds> traps;
    AddTraps(level, traps);
    return traps;
}

std::vector<engine::Bounds> LevelSurvey::TrapsNow(const engine::World& world) {
    std::vector<engine::Bounds> traps;
    for (const auto& object : world.Objects()) {
        // AddTraps walks down by itself, so it starts from roots only; starting from children too
        // would add their boxes again.
        if (!object->Parent())
            AddTraps(*object, traps);
    }
    return traps;
}

LevelSurvey LevelSurvey::Take(engine::GameObject& level) {
    LevelSurvey survey;
    if (auto* run = level.GetComponent<LevelObj>()) {
        survey.timeLevelMode = run->timeLevelMode;
        for (const auto& character : run->characterList) {
            if (!character)
                continue;
            Walker walker;
            walker.name = character->Object().Name();
            walker.gender = character->genderType;
            walker.type = character->characterType;
            walker.feet = character->GetTransform().Position();
            survey.walkers.push_back(walker);
        }
    }
    const int obstacle = engine::Layers::NameToLayer("Obstacle");
    // Gathered in a pass of their own, because a door's object may come before its switch among
    // the children.
    std::vector<engine::GameObject*> doors;
    for (engine::GameObject* child : level.Children()) {
        if (auto* door = child->GetComponent<Switch>(); door && door->Door())
            doors.push_back(door->Door());
    }
    for (engine::GameObject* child : level.Children()) {
        if (!child->ActiveInHierarchy() || IsAid(*child))
            continue;
        std::vector<engine::Collider*> colliders;
        CollectColliders(*child, colliders);
        Piece piece;
        piece.name = child->Name();
        piece.kind = KindOf(*child);
        piece.isWall = piece.kind == "wall";
        // Tells whether piece.box has been set. A child whose colliders all went to parts adds no
        // piece of its own.
        bool any = false;
        // A switch's door and each end of a teleport pair stand on their own.
        std::vector<std::pair<engine::GameObject*, Piece>> parts;
        // Climbs from the collider's object towards the child and stops at the nearest door or
        // teleport, making its part on first sight. The child itself is not tested, so a door that
        // is a direct child stays an ordinary piece. The pointer holds only until the next part is
        // added, since the vector may move its items; the loop below uses it at once.
        auto partOf = [&](engine::GameObject& object) -> Piece* {
            for (engine::GameObject* o = &object; o && o != child; o = o->Parent()) {
                const bool door = std::find(doors.begin(), doors.end(), o) != doors.end();
                if (!door && !o->GetComponent<Teleport>())
                    continue;
                for (auto& [owner, part] : parts) {
                    if (owner == o)
                        return &part;
                }
                Piece part{o->Name(), door ? "door" : "teleport", {}, door};
                // An inside-out box, so the first Union yields exactly the collider's box:
                // min(INFINITY, 2) is 2 and max(-INFINITY, 3) is 3.
                part.box = {{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
                parts.emplace_back(o, part);
                return &parts.back().second;
            }
            return nullptr;
        };
        for (engine::Collider* collider : colliders) {
            const engine::Bounds box = collider->Bounds();
            if (Piece* part = partOf(collider->Object())) {
                part->box = Union(part->box, box);
            } else {
                piece.box = any ? Union(piece.box, box) : box;
                any = true;
            }
            // Only solid colliders on the obstacle layer block a line; a door's box goes into both
            // walls and doors.
            if (!collider->IsTrigger() && collider->Layer() == obstacle) {
                survey.walls.push_back(box);
                for (engine::GameObject* door : doors) {
                    if (&collider->Object() == door)
                        survey.doors.push_back(box);
                }
            }
        }
        // Must follow the collider loop, as piece.box is complete only then.
        if (auto* toilet = child->GetComponent<Toilet>()) {
            survey.toilets.push_back(
                {child->Name(), toilet->GetGenderType(), child->GetTransform().Position(), piece.box});
        }
        if (child->GetComponent<Base>()) {
            const engine::Vec2 feet = child->GetTransform().Position();
            // Replaces the collider box with the whole figure. Figure reads only the feet, so the
            // other values are fillers.
            piece.box = Walker{"", GenderType::MEN, CharacterType::Normal, feet}.Figure();
            any = true;
        }
        if (auto* monster = child->GetComponent<Monster>()) {
            (void)monster;
            // The trigger circles that CollectColliders skipped are the reach; half the box's
            // width is the radius, so a box 3 wide gives 1.5.
            for (auto* range : child->GetComponents<engine::CircleCollider>()) {
                if (range->IsTrigger()) {
                    const engine::Bounds b = range->Bounds();
                    survey.monsters.push_back({b.Center(), b.Size().x * 0.5f});
                }
            }
        }
        if (auto* volcano = child->GetComponent<Volcano>()) {
            survey.cycles.push_back(Volcano::FIRE_INTERVAL);
            engine::GameObject* spawn = volcano->SpawnPoint();
            // Without a spawn point the lane starts at the volcano itself.
            survey.lanes.push_back(
                {child->Name(), spawn ? spawn->GetTransform().Position() : child->GetTransform().Position(),
                 volcano->Direction(), 0.15f});
        }
        // One toggle only changes the state; it takes two to come back to the first.
        if (child->GetComponent<Spike>())
            survey.cycles.push_back(2.0 * Spike::TOGGLE_INTERVAL);
        if (auto* bee = child->GetComponent<Bee>())
            survey.cycles.push_back(bee->CycleSeconds());
        if (auto* car = child->GetComponent<MoveCar>())
            survey.cycles.push_back(car->CycleSeconds());
        if (any)
            survey.pieces.push_back(piece);
        for (auto& [owner, part] : parts) survey.pieces.push_back(part);
    }
    survey.traps = TrapsNow(level);
    return survey;
}

// Takes the least common multiple in whole tenths: 2.5 s and 4 s become 25 and 40, which meet at
// 200, so 20 s. A period that rounds to 0 is raised to one tenth, because a multiple of 0 would
// read as "no cycle yet" and drop the periods before it.
double LevelSurvey::Cycle() const {
    long long tenths = 0;
    for (double seconds : cycles) {
        const long long t = std::max(1LL, std::llround(seconds * 10.0));
        tenths = tenths == 0 ? t : std::lcm(tenths, t);
    }
    return static_cast<double>(tenths) / 10.0;
}
