#include "GameApp.h"

#include <algorithm>
#include <iostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "ContentFolder.h"
#include "GameSession.h"
#include "HeadlessLevel.h"
#include "KorbaltFoundation/analytics/DumpAnalytics.h"
#include "LevelFile.h"
#include "LevelJudge.h"
#include "LinesFile.h"
#include "ScreenshotSystem.h"
#include "data/Constants.h"
#include "data/Helper.h"
#include "data/PlayerDataManager.h"
#include "engine/log/Log.h"
#include "engine/platform/FramePacer.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/World.h"
#include "engine/setup/EngineWorld.h"
#include "engine/setup/Sandbox.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveViewer.h"
#include "engine/storage/ScopedPlayerPrefs.h"
#include "gameplay/HintSolver.h"
#include "level/GameManager.h"
#include "level/LevelController.h"
#include "level/LevelFlowScene.h"
#include "level/LevelLoader.h"
#include "level/LevelObj.h"
#include "level/LevelRequest.h"
#include "level/LevelRunner.h"
#include "services/startup/GameScenes.h"
#include "services/startup/LoadingStartManager.h"

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {
    if (options_.dataDir.empty()) {
        options_.dataDir = engine::DataDir::Default();
    }
}

GameApp::~GameApp() {
    engine::PlayerPrefs::SetStore(nullptr);
}

int GameApp::Run() {
    if (options_.dumpAnalytics) {
        engine::Log::SetQuiet(true);
    }
    if (!FindContent()) {
        return 2;
    }
    if (options_.dumpSave) {
        return DumpSave();
    }
    // The judge plays every level on a save of its own: the player's is not its to open.
    if (options_.checkLevels) {
        return CheckLevels();
    }
    if (!OpenSave()) {
        return 1;
    }
    if (options_.dumpAnalytics) {
        return KorbaltFoundation::DumpAnalytics(options_.dataDir, std::cout);
    }
    if (options_.sandbox) {
        return options_.screenshot.empty()
                   ? engine::Sandbox::RunWindowed(options_.contentDir)
                   : engine::Sandbox::RunScreenshot(options_.contentDir, options_.screenshot, options_.after);
    }
    if (!options_.screenshot.empty()) {
        return TakeScreenshot();
    }
    if (options_.headless && !options_.level.empty()) {
        return RunLevelHeadless();
    }
    return options_.headless ? RunHeadless() : RunWindowed();
}

bool GameApp::FindContent() {
    std::string error;
    auto folder =
        ContentFolder::Resolve(options_.contentDir, ContentFolder::Executable(), LOOLINE_CONTENT_DIR, error);
    if (!folder) {
        // Said even when the log is quiet (--dump-*): nothing can run without it.
        std::cerr << "looline: " << error << std::endl;
        return false;
    }
    options_.contentDir = *folder;
    return true;
}

bool GameApp::OpenSave() {
    store_ = engine::KeyValueStore::Open(engine::DataDir::SaveFile(options_.dataDir));
    engine::PlayerPrefs::SetStore(store_.get());
    return store_ != nullptr;
}

// Never through the game's own open, which moves a bad save aside: looking
// changes nothing.
int GameApp::DumpSave() const {
    engine::Log::SetQuiet(true);
    return engine::SaveViewer::Dump(engine::DataDir::SaveFile(options_.dataDir), std::cout, std::cerr);
}

GameSession::Options GameApp::SessionOptions(bool windowed) const {
    GameSession::Options options;
    options.windowed = windowed;
    options.contentDir = options_.contentDir;
    options.dataDir = options_.dataDir;
    options.online = options_.online;
    return options;
}

int GameApp::RunHeadless() {
    auto session = GameSession::Open(SessionOptions(false));
    if (!session || !session->StartGame()) {
        return 1;
    }
    if (!options_.solve) {
        session->GetWorld().RunFor(options_.after > 0 ? options_.after : 1.0);
        return 0;
    }
    return SolveWhateverOpens(session->GetWorld());
}

// The real start-up decides which level opens (level 1 on a first launch,
// the home screen otherwise, whose play button we press through the flow);
// the hint solves it and the run ends once the win popup has paid out.
int GameApp::SolveWhateverOpens(engine::World& world) {
    constexpr double kStartupTimeout = 20.0;
    constexpr double kPayoutTimeout = 15.0;
    auto levelShown = [] {
        LevelObj* level = LevelObj::Instance();
        return level && level->IsActiveAndEnabled();
    };
    if (!WaitFor(world, kStartupTimeout, levelShown)) {
        // A later launch lands on the home screen: play as its button does.
        LevelLoader::StartGamePlay();
        WaitFor(world, kStartupTimeout, levelShown);
    }
    LevelObj* level = LevelObj::Instance();
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!level || !data) {
        std::cout << nlohmann::json{{"error", "no level opened"}}.dump() << std::endl;
        return 1;
    }
    const int levelNumber = data->GetDataLevelGame();
    const int goldBefore = data->Gold();
    HintSolver::Solve(world, level->Object());
    const bool paid = WaitFor(world, kPayoutTimeout, [&] { return data->Gold() > goldBefore; });
    // The same keys as a --level run's report (docs/cli.md).
    nlohmann::json out{{"level", "normal:" + std::to_string(levelNumber)},
                       {"result", paid ? "Win" : "NotDecided"},
                       {"coins", data->Gold()}};
    if (!paid)
        out["error"] =
            "the win popup paid nothing within " + std::to_string(static_cast<int>(kPayoutTimeout)) + " s";
    std::cout << out.dump() << std::endl;
    return paid ? 0 : 1;
}

bool GameApp::WaitFor(engine::World& world, double seconds, const std::function<bool()>& done) {
    const double deadline = world.Time().Time() + seconds;
    while (world.Time().Time() < deadline) {
        world.RunFrames(1);
        if (done()) {
            return true;
        }
    }
    return false;
}

// A level asked for at launch is the first thing drawn after the loading
// screen: the home screen and its popups, a few frames on the way, would
// flash up and leave their pictures behind.
void GameApp::HoldFramesUntilTheLevelShows(GameSession& session) {
    // A level that does not show by then is drawn anyway, whatever is on
    // the screen: better than a window that stays still.
    constexpr double kLongestLevelStart = 2.0;
    engine::World& world = session.GetWorld();
    session.HoldFrames([&world, since = -1.0, done = false]() mutable {
        if (done || world.Scenes().ActiveIndex() == GameScenes::kLoading) {
            return false;
        }
        const double now = world.Time().RealTime();
        since = since < 0.0 ? now : since;
        const LevelObj* level = LevelObj::Instance();
        done = (level && level->IsActiveAndEnabled()) || now - since > kLongestLevelStart;
        return !done;
    });
}

int GameApp::RunWindowed() {
    std::optional<LevelRequest> request;
    if (!options_.level.empty()) {
        std::string error;
        request = LevelRequest::Parse(options_.level, error);
        if (!request) {
            engine::Log::Error(error);
            return 2;
        }
        SkipFirstLaunch();
    }
    GameSession::Options sessionOptions = SessionOptions(true);
    sessionOptions.firstFrameOnCpu = true;
    auto session = GameSession::Open(sessionOptions);
    if (!session) {
        return 1;
    }
    if (request) {
        if (std::string refused = LevelFile::Refusal(session->Resources(), *request); !refused.empty()) {
            engine::Log::Error(refused);
            return 2;
        }
    }
    if (!session->StartGame()) {
        return 1;
    }
    if (request) {
        HoldFramesUntilTheLevelShows(*session);
    }
    engine::FramePacer pacer(session->FrameRate(options_.frameRate));
    for (bool first = true; !session->QuitRequested(); first = false) {
        session->Frame(pacer.BeginFrame());
        // Whether presents wait for the display is known once the first
        // frame, drawn on the CPU, has brought up the GPU renderer.
        if (first) {
            pacer.SetRate(session->FrameRate(options_.frameRate));
        }
        // The level asked for starts as soon as the game scene is up.
        if (request && LevelController::Instance() && GameManager::Instance()) {
            if (std::string error = LevelRunner(session->GetWorld()).Start(*request); !error.empty()) {
                // Nothing to play: the run ends with the reason.
                engine::Log::Error(error);
                return 2;
            }
            request.reset();
        }
        session->WaitForNextFrame(pacer);
    }
    return 0;
}

// A run started straight into a level is not the player's first launch,
// which would open level 1 by itself, and no launch advert covers it.
void GameApp::SkipFirstLaunch() {
    engine::PlayerPrefs::SetInt(Helper::IS_FIRST_IN_GAME, 0);
    LoadingStartManager::SetLaunchAdvertSkipped(true);
}

std::optional<LevelRunner::Report> GameApp::PlayLevel(const std::string& level, bool solve) const {
    std::string error;
    auto request = LevelRequest::Parse(level, error);
    if (!request) {
        engine::Log::Error(error);
        return std::nullopt;
    }
    LevelRunner::Solver solver;
    if (!options_.lines.empty()) {
        auto lines = LinesFile::Read(options_.lines, error);
        if (!lines) {
            engine::Log::Error(error);
            std::cout << nlohmann::json{{"level", level}, {"error", error}}.dump() << std::endl;
            return std::nullopt;
        }
        const double releaseAt = options_.releaseAt;
        solver = [lines = *lines, releaseAt](engine::World& world, engine::GameObject& root) {
            HintSolver::Play(world, root, lines, releaseAt);
        };
    } else if (solve) {
        const double releaseAt = options_.releaseAt;
        solver = [releaseAt](engine::World& world, engine::GameObject& root) {
            HintSolver::Play(world, root, HintSolver::HintLines(root), releaseAt);
        };
    }
    HeadlessLevel::Options options;
    options.contentDir = options_.contentDir;
    options.dataDir = options_.dataDir;
    options.online = options_.online;
    options.recordAnalytics = true;
    return HeadlessLevel::Play(options, *request, solver);
}

int GameApp::RunLevelHeadless() {
    auto report = PlayLevel(options_.level, options_.solve || !options_.lines.empty());
    if (!report) {
        return 2;
    }
    std::cout << report->ToJson() << std::endl;
    return report->error.empty() ? 0 : 1;
}

int GameApp::CheckLevels() {
    engine::Log::SetQuiet(true);
    LevelJudge::Options options;
    options.contentDir = options_.contentDir;
    options.levels = ShippedLevels();
    options.jobs = options_.jobs > 0 ? options_.jobs : DefaultJobs();
    return LevelJudge(options).Run(std::cout, std::cerr);
}

// Half the machine: the judge shares it with builds and other tests.
int GameApp::DefaultJobs() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores / 2, 1u, 8u));
}

// Every level the game can open, whether its file is there or not: a
// missing one is a level the judge must fail.
std::vector<std::string> GameApp::ShippedLevels() {
    std::vector<std::string> levels;
    auto add = [&](const char* kind, int count) {
        for (int n = 1; n <= count; ++n) levels.push_back(std::string(kind) + ":" + std::to_string(n));
    };
    add("normal", Constants::TOTAL_GAME_LEVEL);
    add("mode", Constants::TOTAL_GAME_LEVEL_MODE);
    add("bonus", Constants::TOTAL_GAME_LEVEL_BONUS);
    return levels;
}

// The game as a player sees it at a moment: after `after` seconds of the
// normal start-up, or, with --level, `after` seconds after that level opens
// (drawn by its hint first with --solve). Fixed 1/60 s frames, so the same
// command gives the same picture.
int GameApp::TakeScreenshot() {
    constexpr double kGiveUp = 60.0;
    if (!options_.level.empty()) {
        SkipFirstLaunch();
    }
    GameSession::Options sessionOptions = SessionOptions(true);
    sessionOptions.waitForLoads = true;
    auto session = GameSession::Open(sessionOptions);
    if (!session || !session->StartGame()) {
        return 1;
    }
    engine::World& world = session->GetWorld();
    auto& shot = world.AddSystem<ScreenshotSystem>(world, session->Backend(), options_.screenshot.string());
    // Only the captured frame is drawn: frames stepped but never shown would
    // only cost time (and, on some GL drivers, memory that keeps growing).
    session->Engine().Render().SetDrawGate([&shot] { return shot.Due(); });
    if (options_.level.empty()) {
        shot.ArmAt(world.Time().RealTime() + options_.after);
    } else if (!StartLevelForScreenshot(world, shot)) {
        return 1;
    }
    // Counted from now, and the shot may be asked for up to an hour later.
    WaitFor(world, options_.after + kGiveUp, [&] { return shot.Taken(); });
    if (!shot.Taken()) {
        engine::Log::Error("No frame was captured for " + options_.screenshot.string());
    }
    return shot.Succeeded() ? 0 : 1;
}

bool GameApp::StartLevelForScreenshot(engine::World& world, ScreenshotSystem& shot) {
    std::string error;
    auto request = LevelRequest::Parse(options_.level, error);
    if (!request) {
        engine::Log::Error(error);
        return false;
    }
    if (auto* resources = LevelController::Resources(); resources) {
        if (std::string refused = LevelFile::Refusal(*resources, *request); !refused.empty()) {
            engine::Log::Error(refused);
            return false;
        }
    }
    // The game scene is up once the level controller has seeded the counters.
    if (!WaitFor(world, 20.0, [] { return LevelController::Instance() && GameManager::Instance(); })) {
        engine::Log::Error("The game scene did not start");
        return false;
    }
    const double after = options_.after;
    const bool solve = options_.solve;
    LevelRunner::Solver solver = [&shot, after, solve](engine::World& w, engine::GameObject& level) {
        shot.ArmAt(w.Time().RealTime() + after);
        if (solve)
            HintSolver::Solve(w, level);
    };
    // The run may end before the moment comes; the caller keeps the frames going.
    LevelRunner::Report report = LevelRunner(world).Run(*request, solver, after + 10.0);
    // A run that ends before the moment is fine; one that never started is not.
    if (!report.error.empty() && !shot.Armed()) {
        engine::Log::Error(report.error);
        return false;
    }
    return true;
}
