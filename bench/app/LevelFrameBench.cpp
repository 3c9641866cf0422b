// One frame of a busy level as the game runs it: every component, the
// physics steps, the tweens, the UI and the draw list, headless.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <string>

#include "GameSession.h"
#include "data/Helper.h"
#include "engine/log/Log.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/runtime/World.h"
#include "engine/setup/EngineWorld.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/ScopedPlayerPrefs.h"
#include "level/GameManager.h"
#include "level/LevelController.h"
#include "level/LevelFlowScene.h"
#include "level/LevelObj.h"
#include "level/LevelRequest.h"
#include "level/LevelRunner.h"
#include "services/startup/LoadingStartManager.h"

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

// Level 90 as `looline --level normal:90` shows it in a window: the play
// screen (its background, HUD and buttons) with the level on it, the
// hazards moving. Null, with the reason in `state`, when it cannot open.
std::unique_ptr<GameSession> OpenPlayScreen(benchmark::State& state, const char* level,
                                            const std::filesystem::path& dataDir) {
    GameSession::Options options;
    options.contentDir = LOOLINE_CONTENT_DIR;
    // A fresh folder: a window placement saved by an earlier run would
    // change the size of every frame (and add bars to it).
    options.dataDir = dataDir;
    options.online = true;
    options.waitForLoads = true;
    // As the game starts: the first frame on the CPU, then the window's renderer.
    options.firstFrameOnCpu = true;
    // Not a first launch (which opens level 1) and no launch advert over the level.
    engine::PlayerPrefs::SetInt(Helper::IS_FIRST_IN_GAME, 0);
    LoadingStartManager::SetLaunchAdvertSkipped(true);
    auto session = GameSession::Open(options);
    if (!session) {
        state.SkipWithError("no window (run under xvfb-run)");
        return nullptr;
    }
    if (!session->StartGame()) {
        state.SkipWithError("the game did not start");
        return nullptr;
    }
    for (int i = 0; i < 1200 && !(LevelController::Instance() && GameManager::Instance()); ++i) {
        session->Frame(1.0f / 60.0f);
    }
    std::string error;
    auto request = LevelRequest::Parse(level, error);
    if (!request || !(error = LevelRunner(session->GetWorld()).Start(*request)).empty()) {
        state.SkipWithError(("the level did not open: " + error).c_str());
        return nullptr;
    }
    // Past the level's entrance and the home screen's 2 s of confetti, into play.
    for (int i = 0; i < 180; ++i) {
        session->Frame(1.0f / 60.0f);
    }
    return session;
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

}  // namespace

// Level 90 in a real window as a player sees it, drawn and presented every
// frame: run under xvfb-run for Mesa's GL without a GPU. The figure that
// counts is cpu_ms, the whole process's CPU per frame, every thread (audio,
// and Mesa's where it shades on several), not the wall time.
void BM_Level90PlayScreenFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    auto store = engine::KeyValueStore::OpenInMemory();
    engine::ScopedPlayerPrefs prefs(*store);
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("looline_bench_window_" + std::to_string(getpid()));
    auto session = OpenPlayScreen(state, "normal:90", dataDir);
    if (!session) {
        std::filesystem::remove_all(dataDir);
        return;
    }
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        session->Engine().Render().Invalidate();
        session->Frame(1.0f / 60.0f);
    }
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    auto& backend = static_cast<engine::SdlRenderBackend&>(session->Backend());
    const engine::Rect view = backend.Viewport();
    state.counters["cpu_ms"] =
        1000.0 * cpu / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // The last frame's triangles, the still layer's picture included (two
    // for a whole copy, more once it is drawn from its tiles); the shading is
    // what is drawn over the picture.
    state.counters["triangles"] =
        static_cast<double>(backend.Translator().IndexCount() / 3 + backend.LayerTriangles());
    const double window = static_cast<double>(view.w * view.h);
    state.counters["layer_filled"] =
        backend.LayerFromTiles() ? static_cast<double>(backend.LayerTiles().FilledPixels()) / window : 0.0;
    state.counters["layer_copied"] =
        backend.LayerFromTiles() ? static_cast<double>(backend.LayerTiles().CopiedPixels()) / window : 1.0;
    state.counters["batches"] = backend.Translator().BatchCount();
    state.counters["windows_shaded"] = backend.Translator().ShadedPixels() / (view.w * view.h);
    state.counters["from_layer"] = static_cast<double>(backend.CommandsFromLayer());
    state.SetLabel(backend.RendererName());
    session.reset();
    std::filesystem::remove_all(dataDir);
}
// 10 s of frames, one session: opening one costs more than the frames.
BENCHMARK(BM_Level90PlayScreenFrame)->MeasureProcessCPUTime()->Iterations(600)->Unit(benchmark::kMillisecond);
