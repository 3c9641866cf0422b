/*
 * Times the runtime's cost per frame: an empty world, a world of 200 objects with update hooks,
 * and coroutines resumed on their own. Each benchmark fills its world before the timed loop and
 * then advances it by a sixtieth of a second per iteration.
 */
#include <benchmark/benchmark.h>

#include "engine/runtime/World.h"

namespace {

// A component with the hooks a typical game object has.
struct Busy : engine::Component {
    float t = 0;
    void Update() override { t += GetWorld().Time().DeltaTime(); }
    void FixedUpdate() override { t -= 0.001f; }
    void LateUpdate() override { t *= 0.999f; }
};

struct Waiter : engine::Component {
    engine::Routine Loop() {
        // Never finishes, so each routine is there to be resumed in every iteration.
        for (;;) co_await engine::NextFrame();
    }
};

void BM_EmptySceneFrame(benchmark::State& state) {
    engine::World world;
    for (auto _ : state) {
        world.Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_EmptySceneFrame);

void BM_SceneFrame200Objects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 200; ++i) {
        std::string name = "o";  // appended: GCC 12 misreads "o" + text at -O3 (-Wrestrict)
        name += std::to_string(i);
        auto& o = world.CreateObject(name);
        o.AddComponent<Busy>();
    }
    // One frame runs untimed, so first-frame work for the new components is not counted.
    world.Tick(1.0f / 60.0f);
    for (auto _ : state) {
        world.Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_SceneFrame200Objects);

// 100 routines each resumed once per frame; reported per resume.
void BM_RoutineResume(benchmark::State& state) {
    engine::World world;
    constexpr int kRoutines = 100;
    for (int i = 0; i < kRoutines; ++i) {
        auto& w = world.CreateObject("w").AddComponent<Waiter>();
        w.StartRoutine(w.Loop());
    }
    for (auto _ : state) {
        // Calls the scheduler directly instead of Tick, which leaves the other frame work out.
        // BeginFrame then starts the next frame, which the waiting routines need before they can
        // resume again.
        world.Routines().ResumeReady();
        world.Time().BeginFrame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_RoutineResume);

}  // namespace
