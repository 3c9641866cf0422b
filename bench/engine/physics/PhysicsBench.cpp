#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/World.h"

namespace {

// Counts trigger calls so the delivery path is part of the measure.
class ContactCounter : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider&) override { ++calls; }
    void OnTriggerStay(engine::Collider&) override { ++calls; }
    void OnTriggerExit(engine::Collider&) override { ++calls; }
    long calls = 0;
};

// 60 bodies in a 10 × 6 grid (half dynamic bullets and rocks moving by
// velocity, half kinematic characters moved by transform writes, as tweens
// do) and 20 static triggers laid over them so every trigger overlaps bodies.
struct BusyLevel {
    engine::World world;
    engine::PhysicsSystem& physics = world.AddSystem<engine::PhysicsSystem>(world);
    std::vector<engine::GameObject*> walkers;
    engine::EdgeCollider* line = nullptr;

    BusyLevel() {
        for (int i = 0; i < 60; ++i) {
            engine::GameObject& o = world.CreateObject("Body");
            o.GetTransform().SetPosition({static_cast<float>(i % 10), static_cast<float>(i / 10)});
            auto& rb = o.AddComponent<engine::Rigidbody>();
            auto& c = o.AddComponent<engine::CircleCollider>();
            c.SetRadius(0.3f);
            c.SetIsTrigger(true);
            o.AddComponent<ContactCounter>();
            if (i % 2 == 0) {
                rb.SetVelocity({0.1f, 0});
            } else {
                rb.SetIsKinematic(true);
                walkers.push_back(&o);
            }
        }
        for (int i = 0; i < 20; ++i) {
            engine::GameObject& o = world.CreateObject("Trap");
            o.GetTransform().SetPosition(
                {0.5f + static_cast<float>(i % 5) * 2, 0.5f + static_cast<float>(i / 5) * 1.5f});
            auto& box = o.AddComponent<engine::BoxCollider>();
            box.SetSize({1.2f, 1.2f});
            box.SetIsTrigger(true);
        }
    }
    void MoveWalkers(int step) {
        float dx = 0.01f * std::sin(step * 0.05f);
        for (engine::GameObject* o : walkers) o->GetTransform().Translate({dx, 0});
    }
};

void BM_PhysicsStep60Bodies20Triggers(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    BusyLevel level;
    level.physics.PhysicsStep(engine::Clock::kFixedDeltaTime);
    int step = 0;
    for (auto _ : state) {
        level.MoveWalkers(step++);
        level.physics.PhysicsStep(engine::Clock::kFixedDeltaTime);
    }
    state.counters["contacts"] = level.physics.ContactCount();
}
BENCHMARK(BM_PhysicsStep60Bodies20Triggers);

// The same level with a 200-point drawn line growing across it, a point and
// a line query per frame, as drawing does.
void BM_PhysicsStepWhileDrawing(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    BusyLevel level;
    engine::GameObject& o = level.world.CreateObject("LineMen(Clone)");
    auto& edge = o.AddComponent<engine::EdgeCollider>();
    edge.SetIsTrigger(true);
    std::vector<engine::Vec2> points;
    for (int i = 0; i < 200; ++i) points.push_back({i * 0.05f, 2.5f + 0.3f * std::sin(i * 0.2f)});
    int step = 0;
    for (auto _ : state) {
        std::vector<engine::Vec2> drawn(points.begin(), points.begin() + 2 + step % 198);
        edge.SetPoints(std::move(drawn));
        level.MoveWalkers(step++);
        level.physics.PhysicsStep(engine::Clock::kFixedDeltaTime);
        benchmark::DoNotOptimize(level.physics.OverlapPoint({3, 3}));
        benchmark::DoNotOptimize(level.physics.Linecast({0, 0}, {9, 5}));
    }
}
BENCHMARK(BM_PhysicsStepWhileDrawing);

}  // namespace
