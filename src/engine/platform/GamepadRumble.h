#pragma once

#include "engine/platform/RumbleDevice.h"

struct _SDL_GameController;

namespace engine {

// The first connected SDL game controller with rumble motors. Controllers
// may come and go at any time (SDL learns of them as events are pumped);
// the next call after a change picks the new one up.
class GamepadRumble : public RumbleDevice {
public:
    GamepadRumble();
    ~GamepadRumble() override;
    GamepadRumble(const GamepadRumble&) = delete;
    GamepadRumble& operator=(const GamepadRumble&) = delete;

    bool IsConnected() override;
    bool Rumble(float low, float high, int milliseconds) override;

private:
    void Close();
    void OpenFirst();

    bool ready_ = false;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace engine
