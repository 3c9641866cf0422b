/*
 * Shared scene for the physics tests: a world whose objects write the trigger calls they receive
 * into one journal. Tests create objects with Make, add colliders, run steps and then read the
 * journal either whole or through the lookup helpers.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/World.h"

// Writes every trigger call its object receives as "<object>.Enter:<other>".
class ContactRecorder : public engine::Component {
public:
    explicit ContactRecorder(std::vector<std::string>& journal) : journal_(journal) {}
    void OnTriggerEnter(engine::Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("Exit", other); }

private:
    void Note(const char* kind, engine::Collider& other) {
        journal_.push_back(Object().Name() + "." + kind + ":" + other.Object().Name());
    }
    // Shared by all recorders of one world, so the order of entries is the order of calls across
    // objects, not just within one.
    std::vector<std::string>& journal_;
};

// A world with physics, stepped exactly one physics step per Step().
struct PhysicsTestWorld {
    // Must stay the first member, since the physics system is created inside it and initialisation
    // follows declaration order.
    engine::World world;
    engine::PhysicsSystem& physics = world.AddSystem<engine::PhysicsSystem>(world);
    std::vector<std::string> journal;
    int player = engine::Layers::Register("Player");
    int toilet = engine::Layers::Register("Toilet");

    // The recorder is added before the test adds its own components. No collider is attached, so
    // the object touches nothing until the test gives it a shape.
    engine::GameObject& Make(const std::string& name, engine::Vec2 at, const std::string& tag = "Untagged",
                             int layer = 0) {
        engine::GameObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.SetTag(tag);
        o.SetLayer(layer);
        o.AddComponent<ContactRecorder>(journal);
        return o;
    }
    // One fixed step per call: frames of exactly 0.02 s.
    void Step(int steps = 1) { world.RunFrames(steps, engine::Clock::kFixedDeltaTime); }
    // Compares whole entries, so "Men.Enter:A" does not also count "Men.Enter:Anna".
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
    int IndexOf(const std::string& entry) const {
        auto it = std::find(journal.begin(), journal.end(), entry);
        // An absent entry gives -1, so a caller has to rule that out before comparing two
        // positions.
        return it == journal.end() ? -1 : static_cast<int>(it - journal.begin());
    }
};
