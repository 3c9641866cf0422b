/*
 * Turns the game manager's win and lose flags into a delayed end of the level. Update acts while
 * countDown is 1, TakeResult lowers it and starts a routine, and the routine waits before it shows
 * an interstitial or calls EndGame directly. On the advert path EndGame is reached through the
 * finish callback that Start ties to the controller.
 */
#include "level/internal/EndGameListener.h"

#include "engine/log/Log.h"
#include "level/GameManager.h"

void EndGameListener::Start() {
    // Templates cannot author callbacks, so the finish callbacks are tied here.
    // The controllers may outlive this listener, so the callbacks check it.
    engine::Ref<EndGameListener> self(this);
    if (showInterWin) {
        showInterWin->SetOnFinished([self] {
            if (self)
                self->OpenUIWin();
        });
    }
    if (showInterLose) {
        showInterLose->SetOnFinished([self] {
            if (self)
                self->OpenUILose();
        });
    }
    LevelManager::Start();
}

void EndGameListener::Update() {
    GameManager* manager = GameManager::Instance();
    // Any other value means there is no result to take, or that this run's result has been taken
    // already.
    if (!manager || manager->countDown != 1) {
        return;
    }
    if (manager->isWin) {
        TakeResult(LevelResult::Win);
    } else if (manager->isLose) {
        TakeResult(LevelResult::Lose);
    }
}

void EndGameListener::StartLevel() {
    engine::Log::Error("EndGameListener.StartLevel is not implemented");
}

void EndGameListener::TakeResult(LevelResult result) {
    GameManager* manager = GameManager::Instance();
    manager->LogEventEndGame(result);
    // Goes from 1 to 0, so the next Update returns early and no second routine is started for the
    // same flag.
    manager->countDown--;
    InterstitialController* advert = result == LevelResult::Win ? showInterWin.Get() : showInterLose.Get();
    if (IsAdvertDue(advert)) {
        StartRoutine(EndWithAdvert(result));
    } else {
        StartRoutine(EndWithoutAdvert(result));
    }
}

// A controller that was not authored counts as no advert due, which leads to the 1.5 s path.
bool EndGameListener::IsAdvertDue(InterstitialController* controller) {
    return controller && controller->ShouldShowInterstitial();
}

engine::Routine EndGameListener::EndWithAdvert(LevelResult result) {
    co_await engine::Wait(kDelayBeforeAdvert);
    // The controller may have gone with its screen; the level must still end.
    InterstitialController* advert = result == LevelResult::Win ? showInterWin.Get() : showInterLose.Get();
    if (advert) {
        advert->Show();
    } else {
        EndGame(result);
    }
}

engine::Routine EndGameListener::EndWithoutAdvert(LevelResult result) {
    co_await engine::Wait(kDelayWithoutAdvert);
    EndGame(result);
}
