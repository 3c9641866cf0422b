// One frame of a busy level as the game runs it: every component, the
// physics steps, the tweens, the UI and the draw list, headless.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "GameSession.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/runtime/World.h"
#include "engine/setup/EngineWorld.h"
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
    state.counters["x_real_time"] =
        benchmark::Counter(state.iterations() / 60.0, benchmark::Counter::kIsRate);
}

void BM_BusyLevelFrameWithDrawList(benchmark::State& state) {
    RunLevelFrames(state, "normal:90", true);
}
void BM_BusyLevelFrameHeadless(benchmark::State& state) {
    RunLevelFrames(state, "normal:90", false);
}
BENCHMARK(BM_BusyLevelFrameWithDrawList);
BENCHMARK(BM_BusyLevelFrameHeadless);

}  // namespace

// Level 90 in a real window, drawn and presented every frame (a redraw is
// forced, as when everything moves): run under xvfb-run for Mesa's GL
// without a GPU. CPU time is the whole process's, every thread.
void BM_BusyLevelWindowFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    auto store = engine::KeyValueStore::OpenInMemory();
    engine::ScopedPlayerPrefs prefs(*store);
    GameSession::Options options;
    options.contentDir = LOOLINE_CONTENT_DIR;
    // A fresh folder: a window placement saved by an earlier run would
    // change the size of every frame (and add bars to it).
    options.dataDir =
        std::filesystem::temp_directory_path() / ("looline_bench_window_" + std::to_string(getpid()));
    options.online = true;
    options.waitForLoads = true;
    auto session = GameSession::Open(options);
    if (!session) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    engine::World& world = session->GetWorld();
    LevelFlowScene::Build(world, {&session->Addressables(), &session->Resources()});
    std::string error;
    LevelRunner(world).Start(*LevelRequest::Parse("normal:90", error));
    for (int i = 0; i < 30; ++i) {
        session->Frame(1.0f / 60.0f);
    }
    if (!LevelObj::Instance()) {
        state.SkipWithError("the level did not open");
        return;
    }
    for (auto _ : state) {
        session->Engine().Render().Invalidate();
        session->Frame(1.0f / 60.0f);
    }
    auto& backend = static_cast<engine::SdlRenderBackend&>(session->Backend());
    state.counters["triangles"] = backend.Translator().IndexCount() / 3;
    state.counters["batches"] = backend.Translator().BatchCount();
    state.counters["sprite_pictures"] = static_cast<double>(backend.SpritePictures().Count());
    state.counters["from_layer"] = static_cast<double>(backend.CommandsFromLayer());
    std::filesystem::remove_all(options.dataDir);
    state.SetLabel(backend.RendererName());
}
BENCHMARK(BM_BusyLevelWindowFrame)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
