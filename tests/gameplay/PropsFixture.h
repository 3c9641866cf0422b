#pragma once

// A gameplay world with a game manager and the level's view (atlas and
// camera), plus small hand-built bodies for hazards and props to meet.

#include <string>
#include <vector>

#include "core/EventCallback.h"
#include "core/EventManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Layers.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/WorldView.h"
#include "level/GameManager.h"

class PropsFixture : public GameplayFixture {
protected:
    PropsFixture() {
        world.AddSystem<WorldView>(atlas, camera);
        game = &world.CreateObject("GameManager").AddComponent<GameManager>();
        RunFrames(1);
    }

    // An object with a trigger circle, tagged and on a layer, at `at`.
    engine::GameObject& Body(const std::string& name, const std::string& tag, engine::Vec2 at,
                             float radius = 0.3f, const std::string& layer = "Default") {
        engine::GameObject& o = world.CreateObject(name);
        o.SetTag(tag);
        o.SetLayer(engine::Layers::Register(layer));
        o.GetTransform().SetPosition(at);
        auto& circle = o.AddComponent<engine::CircleCollider>();
        circle.SetRadius(radius);
        circle.SetIsTrigger(true);
        return o;
    }
    // A solid "Wood" box.
    engine::GameObject& Wood(engine::Vec2 at, engine::Vec2 size) {
        engine::GameObject& o = world.CreateObject("Wall");
        o.SetTag("Wood");
        o.SetLayer(engine::Layers::Register("Obstacle"));
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::BoxCollider>().SetSize(size);
        return o;
    }
    // Counts every emission of `event` from now on.
    int& Count(std::string_view event) {
        counts.push_back(std::make_unique<int>(0));
        int* counter = counts.back().get();
        EventManager::StartListening(event, EventCallback(counter, [counter] { ++*counter; }));
        return *counter;
    }
    // Exactly `steps` physics steps.
    void Steps(int steps) { world.RunFrames(steps, engine::Clock::kFixedDeltaTime); }

    GameManager* game = nullptr;
    std::vector<std::unique_ptr<int>> counts;
};
