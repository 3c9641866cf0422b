// One frame of a busy level as the game runs it: every component, the
// physics steps, the tweens, the UI and the draw list, headless.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "GameSession.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ScopedPlayerPrefs.h"
#include "level/LevelFlowScene.h"
#include "level/LevelObj.h"
#include "level/LevelRequest.h"
#include "level/LevelRunner.h"

namespace {

// Starts `level` in a headless session; the level's hazards and props run,
// no line is drawn, so the frame cost is the level's own.
void RunLevelFrames(benchmark::State& state, const char* level, bool draw) {
    engine::Log::SetQuiet(true);
    auto store = engine::KeyValueStore::OpenInMemory();
    engine::ScopedPlayerPrefs prefs(*store);
    GameSession::Options options;
    options.windowed = false;
    options.contentDir = LOOLINE_CONTENT_DIR;
    options.dataDir = std::filesystem::temp_directory_path() / "looline_bench";
    options.online = true;
    options.recordFrames = draw;
    auto session = GameSession::Open(options);
    engine::World& world = session->GetWorld();
    LevelFlowScene::Build(world, {&session->Addressables(), &session->Resources()});
    std::string error;
    auto request = LevelRequest::Parse(level, error);
    LevelRunner(world).Start(*request);
    world.RunFrames(30);
    if (!LevelObj::Instance()) {
        state.SkipWithError("the level did not open");
        return;
    }
    for (auto _ : state) {
        world.Tick(1.0f / 60.0f);
    }
    // Game seconds simulated per wall second.
    state.counters["x_real_time"] = benchmark::Counter(state.iterations() / 60.0, benchmark::Counter::kIsRate);
}

void BM_BusyLevelFrameWithDrawList(benchmark::State& state) { RunLevelFrames(state, "normal:90", true); }
void BM_BusyLevelFrameHeadless(benchmark::State& state) { RunLevelFrames(state, "normal:90", false); }
BENCHMARK(BM_BusyLevelFrameWithDrawList);
BENCHMARK(BM_BusyLevelFrameHeadless);

}  // namespace
