#include "HeadlessLevel.h"

#include "GameSession.h"
#include "KorbaltFoundation/appservices/AppServicesManager.h"
#include "LevelFile.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "level/LevelFlowScene.h"
#include "ui/screens/UIGamePlay.h"

std::optional<LevelRunner::Report> HeadlessLevel::Play(const Options& options, const LevelRequest& request,
                                                       const LevelRunner::Solver& solver) {
    GameSession::Options session;
    session.windowed = false;
    session.contentDir = options.contentDir;
    session.dataDir = options.dataDir;
    session.online = options.online;
    session.shared = options.shared;
    auto game = GameSession::Open(session);
    if (!game) {
        return std::nullopt;
    }
    if (options.checkFile) {
        if (std::string refused = LevelFile::Refusal(game->Resources(), request); !refused.empty()) {
            LevelRunner::Report report;
            report.level = request.ToString();
            report.error = refused;
            return report;
        }
    }
    engine::World& world = game->GetWorld();
    if (options.recordAnalytics) {
        // The loading scene starts the measurement layer; this run skips it.
        KorbaltFoundation::AppServicesManager::Instance()->Initialize(false);
    }
    LevelFlowScene::Build(world, {&game->Addressables(), &game->Resources()});
    // The gameplay screen runs a timed level's clock; headless it has no
    // labels or buttons, but its time-out is the game's own.
    world.CreateObject("UIGamePlay").AddComponent<UIGamePlay>();
    LevelRunner runner(world);
    runner.StopAtDecision(options.stopAtDecision);
    LevelRunner::Report report = runner.Run(request, solver, options.resultTimeout);
    report.played = world.Time().RealTime();
    return report;
}
