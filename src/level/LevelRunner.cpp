/*
 * Drives one level from request to report by stepping the world frame by frame. Run calls Start,
 * waits for the level object, lets the solver act and then steps until a result or a timeout; the
 * counters are read last, also after a failure. shownAt_ and decidedAt_ are reset by each Run. The
 * decision time comes from an event callback or from polling the manager's flags, whichever
 * notices first, and the reported times are differences of the world's clock.
 */
#include "level/LevelRunner.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "core/EventCallback.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/PlayerDataManager.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "level/GameManager.h"
#include "level/LevelConstraint.h"
#include "level/LevelController.h"
#include "level/LevelLoader.h"
#include "level/LevelManager.h"
#include "level/LevelObj.h"
#include "level/internal/GameFSM.h"
#include "uiframework/UIManager.h"

namespace {
std::string Quoted(const std::string& text) {
    std::ostringstream out;
    out << '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // The width holds for one output only and so is set each time, while hex would stay on
            // the stream if dec did not end it.
            out << "\\u" << std::hex << std::setw(4) << std::setfill('0') << static_cast<int>(c) << std::dec;
        } else {
            out << c;
        }
    }
    out << '"';
    return out.str();
}

// Gives 0 when the manager or its level counts are absent, which makes CheckRange refuse every
// number.
int CountOf(LevelType type) {
    GameManager* manager = GameManager::Instance();
    LevelConstraint* counts = manager ? manager->levelConstraint.Get() : nullptr;
    if (!counts)
        return 0;
    switch (type) {
        case LevelType::Mode:
            return counts->CountLevelGameMode();
        case LevelType::Bonus:
            return counts->CountLevelGameBonus();
        case LevelType::Normal:
            break;
    }
    return counts->CountLevelGame();
}
}  // namespace

std::string LevelRunner::Report::ToJson() const {
    std::ostringstream out;
    out << "{\"level\":" << Quoted(level);
    // An error takes the place of the result keys; the counters are written in both cases.
    if (!error.empty()) {
        out << ",\"error\":" << Quoted(error);
    } else {
        // Rounds to milliseconds: 12.34567 becomes 12346 after scaling and is written as 12.346.
        out << ",\"result\":" << Quoted(LevelResultName(result)) << ",\"reason\":" << Quoted(loseReason)
            << ",\"seconds\":" << std::round(seconds * 1000.0) / 1000.0;
        // A negative value means no decision was seen, and the key is then left out.
        if (decided >= 0.0)
            out << ",\"decided\":" << std::round(decided * 1000.0) / 1000.0;
    }
    out << ",\"data_level\":" << dataLevel << ",\"data_level_mode\":" << dataLevelMode
        << ",\"data_level_bonus\":" << dataLevelBonus << ",\"current_level_bonus\":" << displayedBonus << "}";
    return out.str();
}

LevelRunner::Report LevelRunner::Run(const LevelRequest& request, const Solver& solver,
                                     double resultTimeout) {
    Report report;
    report.level = request.ToString();
    // Taken before Start, so the reported seconds include loading and any frames that Start itself
    // runs.
    const double startedAt = world_.Time().Time();
    report.error = Start(request);
    engine::GameObject* level = report.error.empty() ? WaitForLevel() : nullptr;
    if (report.error.empty() && !level) {
        report.error = "Level " + report.level + " did not load (see the log for the missing file)";
    }
    shownAt_ = world_.Time().Time();
    decidedAt_ = -1.0;
    // The moment of the decision, also when it falls while the solver draws.
    const EventCallback stamp(this, [this] {
        // Only the first decision counts; a later check event must not move the time.
        if (decidedAt_ < 0.0)
            decidedAt_ = world_.Time().Time();
    });
    EventManager::StartListening(EventConstants::CHECK_WIN, stamp);
    EventManager::StartListening(EventConstants::CHECK_LOSE, stamp);
    if (level) {
        // An empty solver is allowed: the level then runs on with nothing drawn.
        if (solver)
            solver(world_, *level);
        if (!RunUntilResult(resultTimeout)) {
            report.error = "Level " + report.level + " reached no result within " +
                           std::to_string(static_cast<int>(resultTimeout)) + " s";
        }
    }
    // The stamp points at this runner, which a later level's result outlives.
    EventManager::StopListening(EventConstants::CHECK_WIN, stamp);
    EventManager::StopListening(EventConstants::CHECK_LOSE, stamp);
    // Both times are on the world's clock: shown at 2.0 and decided at 5.5 reports 3.5. A run that
    // timed out can still carry this value.
    if (decidedAt_ >= 0.0)
        report.decided = decidedAt_ - shownAt_;
    // In this mode the level manager may not have recorded a result yet, so it is taken from the
    // flags. With both flags set the run counts as a win, the same preference the end-game
    // listener has.
    if (report.error.empty() && stopAtDecision_) {
        GameManager* manager = GameManager::Instance();
        report.result = manager->isWin ? LevelResult::Win : LevelResult::Lose;
        if (report.result == LevelResult::Lose)
            report.loseReason = EventManager::GetString(EventConstants::CHECK_LOSE).value_or("");
        report.seconds = world_.Time().Time() - startedAt;
    } else if (report.error.empty()) {
        report.result = LevelManager::Instance()->Result;
        if (report.result == LevelResult::Lose)
            report.loseReason = EventManager::GetString(EventConstants::CHECK_LOSE).value_or("");
        report.seconds = world_.Time().Time() - startedAt;
    }
    // Done for failed runs too, so the report shows the stored counters whatever happened.
    ReadCounters(report);
    return report;
}

// Returns an empty text on success. The flow objects and the range are checked before a frame is
// run or a flag is set, so a refused request leaves the game as it was.
std::string LevelRunner::Start(const LevelRequest& request) {
    GameManager* manager = GameManager::Instance();
    LevelController* controller = LevelController::Instance();
    if (!manager || !controller || !LevelManager::Instance()) {
        return "The level flow is not in the scene (game manager, level controller, level manager)";
    }
    if (std::string error = CheckRange(request); !error.empty()) {
        return error;
    }
    // The level manager registers in its first frame, which starts the first run.
    if (!manager->CurrentLevelManager())
        world_.RunFrames(1);
    // As every menu does: a level that starts unseen would not arm its latch.
    if (UIManager* screens = UIManager::Instance(); screens && !screens->IsGamePlayActive()) {
        screens->OpenUIGamePlay();
    }
    if (request.type == LevelType::Normal) {
        // The stored level plays as from the home screen; any other as from the world map.
        controller->isChoosingLevel = request.number != manager->CurrentLevel();
        // StartGamePlay takes no arguments, so the choice is left on the controller and must be
        // set before the call. With level 3 stored, a request for 3 leaves isChoosingLevel false
        // and a request for 5 makes it true.
        controller->LevelPicker = request.number;
        LevelLoader::StartGamePlay();
        return {};
    }
    StartModeOrBonus(request);
    return {};
}

// Both ends are included: with 30 levels, 1 and 30 give an empty text, while 0 and 31 give the
// message.
std::string LevelRunner::CheckRange(const LevelRequest& request) const {
    const int count = CountOf(request.type);
    if (request.number >= 1 && request.number <= count)
        return {};
    return "Unknown level " + request.ToString() + ": there are " + std::to_string(count) +
           " levels of that kind";
}

// Handles the two kinds that have their own stored counter. The flags are set as opposites before
// either path is taken, so nothing remains of the kind played before.
void LevelRunner::StartModeOrBonus(const LevelRequest& request) {
    GameManager* manager = GameManager::Instance();
    const bool bonus = request.type == LevelType::Bonus;
    manager->isPlayMode = !bonus;
    manager->isPlayBonus = bonus;
    const int stored = bonus ? manager->CurrentLevelBonus() : manager->CurrentLevelMode();
    if (request.number == stored) {
        manager->PlayLevelModeAndBonus(request.type);
        return;
    }
    // The same steps as PlayLevelModeAndBonus, with the level asked for
    // instead of the stored counter.
    manager->GameStateController().ChangeState(GameState::LOBBY);
    LevelManager::Instance()->ResetLevelState();
    LevelController::Instance()->StartLoadLevelStraight(request.number, request.type);
    // Entering LOBBY above already runs LobbyAction, which calls StartLevel itself; this call
    // comes after the requested number has been handed to the controller.
    manager->StartLevel();
}

// Steps the world for at most kLoadTimeout seconds of game time. At least one frame runs before
// the first look, and null tells Run that the level did not appear.
engine::GameObject* LevelRunner::WaitForLevel() {
    const double deadline = world_.Time().Time() + kLoadTimeout;
    while (world_.Time().Time() < deadline) {
        world_.RunFrames(1);
        LevelObj* level = LevelObj::Instance();
        // A level object that exists but is inactive or disabled does not count yet, so the wait
        // goes on.
        if (level && level->IsActiveAndEnabled())
            return &level->Object();
    }
    return nullptr;
}

// Returns true once the run may be reported and false on timeout. The timeout counts from this
// call, so time spent loading or in the solver is not part of it.
bool LevelRunner::RunUntilResult(double timeout) {
    const double deadline = world_.Time().Time() + timeout;
    auto decided = [] {
        GameManager* manager = GameManager::Instance();
        return manager && (manager->isWin || manager->isLose);
    };
    // The solver may have run frames itself, so the level can already be decided before the first
    // step here.
    if (decidedAt_ < 0.0 && decided())
        decidedAt_ = world_.Time().Time();
    while (world_.Time().Time() < deadline) {
        // Tested ahead of the next frame, so a level decided while the solver drew costs no
        // further frame.
        if (stopAtDecision_ && decidedAt_ >= 0.0)
            return true;
        world_.RunFrames(1);
        if (decidedAt_ < 0.0 && decided())
            decidedAt_ = world_.Time().Time();
        GameManager* manager = GameManager::Instance();
        LevelManager* levelManager = LevelManager::Instance();
        const bool ended = manager && manager->GameStateController().CurrentGameState == GameState::END_GAME;
        // Both are required: the state alone could be END_GAME with no result recorded, and Run
        // copies the result straight from the level manager.
        if (ended && levelManager && levelManager->Result != LevelResult::NotDecided)
            return true;
    }
    return false;
}

// Without player data the report keeps its zero defaults.
void LevelRunner::ReadCounters(Report& report) const {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data)
        return;
    report.dataLevel = data->GetDataLevelGame();
    report.dataLevelMode = data->GetDataLevelGameMode();
    report.dataLevelBonus = data->GetDataLevelGameBonus();
    report.displayedBonus = data->CurrentLevelBonus();
}
