#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "GameApp.h"
#include "GameSession.h"
#include "data/Helper.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/World.h"
#include "engine/setup/EngineWorld.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/ScopedPlayerPrefs.h"
#include "level/GameManager.h"
#include "level/LevelController.h"
#include "level/LevelObj.h"
#include "level/LevelRequest.h"
#include "level/LevelRunner.h"
#include "services/startup/GameScenes.h"
#include "services/startup/LoadingStartManager.h"

namespace {

bool LevelShown() {
    const LevelObj* level = LevelObj::Instance();
    return level && level->IsActiveAndEnabled();
}

std::unique_ptr<GameSession> Open(const std::filesystem::path& dir) {
    GameSession::Options options;
    options.windowed = true;
    // Every load done in the next frame, as a frame of a real window would
    // see it sooner or later.
    options.waitForLoads = true;
    options.contentDir = LOOLINE_CONTENT_DIR;
    options.dataDir = dir;
    options.online = true;
    auto session = GameSession::Open(options);
    EXPECT_TRUE(session && session->StartGame());
    return session;
}

}  // namespace

// A later launch with a level asked for passes through the home screen and
// its daily reward, which must not flash up in the window: after the
// loading screen, the first frame drawn is the level's.
TEST(LevelLaunchTest, TheFirstFrameDrawnAfterTheLoadingScreenIsTheLevelAskedFor) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("looline_level_launch_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto store = engine::KeyValueStore::Open(dir / "save.db");
    engine::ScopedPlayerPrefs prefs(*store);
    // A later launch, as a level asked for at launch makes it: the home screen.
    engine::PlayerPrefs::SetInt(Helper::IS_FIRST_IN_GAME, 0);
    LoadingStartManager::SetLaunchAdvertSkipped(true);
    std::string error;
    std::optional<LevelRequest> request = LevelRequest::Parse("normal:2", error);
    ASSERT_TRUE(request) << error;
    auto session = Open(dir);
    ASSERT_NE(session, nullptr);
    GameApp::HoldFramesUntilTheLevelShows(*session);
    engine::World& world = session->GetWorld();
    int drawnBeforeTheLevel = 0;
    bool drewTheLevel = false;
    for (int frame = 0; frame < 1200 && !drewTheLevel; ++frame) {
        session->Frame(1.0f / 60.0f);
        if (request && LevelController::Instance() && GameManager::Instance()) {
            ASSERT_EQ(LevelRunner(world).Start(*request), "");
            request.reset();
        }
        if (session->Engine().Render().Drew() && world.Scenes().ActiveIndex() != GameScenes::kLoading) {
            drewTheLevel = LevelShown();
            drawnBeforeTheLevel += drewTheLevel ? 0 : 1;
        }
    }
    EXPECT_TRUE(drewTheLevel);
    EXPECT_EQ(drawnBeforeTheLevel, 0) << "frames of the home screen were drawn on the way";
    session.reset();
    LoadingStartManager::SetLaunchAdvertSkipped(false);
    std::filesystem::remove_all(dir);
}
