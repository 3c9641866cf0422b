#pragma once

#include <memory>

#include "AppOptions.h"

namespace engine {
class KeyValueStore;
}

// The looline program: opens the player's save, then runs what the command
// line asked for (the game window, a headless run, a tool).
class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    int Run();

private:
    bool OpenSave();
    int DumpSave() const;
    int RunWindowed();
    int RunHeadless();

    AppOptions options_;
    std::unique_ptr<engine::KeyValueStore> store_;
};
