/*
 * Drives the two motors of one SDL controller. Rumble goes through IsConnected, which drops a
 * detached pad and searches for another, so the handle is checked right before it is used. Whether
 * the subsystem started in the constructor decides if later calls touch the controller API at all,
 * and if the destructor has a start to undo.
 */
#include "engine/platform/GamepadRumble.h"

#include <SDL.h>

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {
namespace {

Uint16 Motor(float strength) {
    // Clamping comes first because converting a float outside the range of Uint16 is undefined;
    // 0.5 gives 32767 and anything above 1 gives 65535.
    return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
}

}  // namespace

GamepadRumble::GamepadRumble() {
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_)
        Log::Info(std::string("Haptics: no game controller support (") + SDL_GetError() + ")");
}

GamepadRumble::~GamepadRumble() {
    // The controller has to be closed while its subsystem is still running.
    Close();
    if (ready_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadRumble::Close() {
    if (controller_ != nullptr)
        SDL_GameControllerClose(controller_);
    controller_ = nullptr;
}

void GamepadRumble::OpenFirst() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i))
            continue;
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        if (pad != nullptr && SDL_GameControllerHasRumble(pad)) {
            controller_ = pad;
            return;
        }
        // A pad that cannot rumble is closed again, so the search leaves only the chosen one open.
        if (pad != nullptr)
            SDL_GameControllerClose(pad);
    }
}

bool GamepadRumble::IsConnected() {
    if (!ready_)
        return false;
    if (controller_ != nullptr && !SDL_GameControllerGetAttached(controller_))
        Close();
    if (controller_ == nullptr)
        OpenFirst();
    return controller_ != nullptr;
}

bool GamepadRumble::Rumble(float low, float high, int milliseconds) {
    if (!IsConnected())
        return false;
    return SDL_GameControllerRumble(controller_, Motor(low), Motor(high),
                                    static_cast<Uint32>(std::max(0, milliseconds))) == 0;
}

}  // namespace engine
