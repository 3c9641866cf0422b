#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "GameSession.h"
#include "level/LevelRunner.h"

class ScreenshotSystem;

namespace engine {
class KeyValueStore;
class World;
}  // namespace engine

// The looline program: opens the player's save, then runs what the command
// line asked for (the game window, a headless run, a tool).
class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    int Run();
    // A level asked for at launch is the first thing the window draws after
    // the loading screen; until it shows (2 s at most), frames are held.
    static void HoldFramesUntilTheLevelShows(GameSession& session);

private:
    bool FindContent();
    bool OpenSave();
    int DumpSave() const;
    int RunWindowed();
    int RunHeadless();
    int RunLevelHeadless();
    int TakeScreenshot();
    static void SkipFirstLaunch();
    bool StartLevelForScreenshot(engine::World& world, ScreenshotSystem& shot);
    int SolveWhateverOpens(engine::World& world);
    static bool WaitFor(engine::World& world, double seconds, const std::function<bool()>& done);
    int CheckLevels();
    static int DefaultJobs();
    std::optional<LevelRunner::Report> PlayLevel(const std::string& level, bool solve) const;
    static std::vector<std::string> ShippedLevels();
    GameSession::Options SessionOptions(bool windowed) const;

    AppOptions options_;
    std::unique_ptr<engine::KeyValueStore> store_;
};
