#include <benchmark/benchmark.h>

#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenSystem.h"

namespace {

constexpr int kTweens = 200;  // as many as the game makes room for
constexpr float kFrame = 1.0f / 60.0f;

// 200 objects, each moving back and forth for ever, as coins, movers and UI pulses do.
void BM_Advance200MoveTweens(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::World world;
    auto& tweens = world.AddSystem<engine::TweenSystem>();
    tweens.SetCapacity(kTweens, engine::TweenSystem::kDefaultSequenceCapacity);
    for (int i = 0; i < kTweens; ++i) {
        engine::GameObject& o = world.CreateObject("coin");
        tweens.MoveTo(o.GetTransform(), {static_cast<float>(i), 5.0f}, 0.5f + 0.01f * static_cast<float>(i))
            .SetEase(engine::EaseType::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.AdvanceTweens(kFrame, kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Advance200MoveTweens);

// The same count of path walks (20 points, 10 samples per segment) with an
// update callback each, the heaviest kind the game runs.
void BM_Advance200PathTweens(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::World world;
    auto& tweens = world.AddSystem<engine::TweenSystem>();
    tweens.SetCapacity(kTweens, engine::TweenSystem::kDefaultSequenceCapacity);
    std::vector<engine::Vec2> points;
    for (int p = 0; p < 20; ++p) {
        points.push_back({static_cast<float>(p), static_cast<float>(p % 3)});
    }
    int updates = 0;
    for (int i = 0; i < kTweens; ++i) {
        engine::GameObject& o = world.CreateObject("walker");
        tweens.PathTo(o.GetTransform(), points, 2.0f)
            .SetEase(engine::EaseType::Linear)
            .SetLoops(-1)
            .OnUpdate([&updates] { ++updates; });
    }
    for (auto _ : state) {
        tweens.AdvanceTweens(kFrame, kFrame);
    }
    benchmark::DoNotOptimize(updates);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Advance200PathTweens);

}  // namespace
