// Whole runs of the game headless, from the loading scene on, as a player
// would play them: the save carries over from one launch to the next.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "BackKey.h"
#include "GameSession.h"
#include "WindowPlacement.h"
#include "engine/log/Log.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Window.h"

#include <fstream>
#include "data/PlayerDataManager.h"
#include "engine/runtime/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ScopedPlayerPrefs.h"
#include "gameplay/HintSolver.h"
#include "level/LevelObj.h"
#include "ui/popups/PopupWin.h"
#include "uiframework/UIGameCtrl.h"
#include "uiframework/UIManager.h"
#include "uiframework/UIManagerStack.h"

namespace {

// Gives each test an empty data folder and the means to launch the game on it, run it by game time
// and shut it down. Because the folder outlives a launch, a second Start in the same test meets
// the save the first one left behind.
class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("looline_session_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // One launch: a fresh process would open the same save and start over.
    struct Launch {
        // Each member relies on the one before it. Declared in this order, they are also destroyed
        // in the right one when a test leaves early on a failed ASSERT: session, prefs, store.
        std::unique_ptr<engine::KeyValueStore> store;
        std::unique_ptr<engine::ScopedPlayerPrefs> prefs;
        std::unique_ptr<GameSession> session;
    };
    // In a window (the dummy video driver's) as a player starts the game.
    Launch Start(bool windowed = false) {
        Launch launch;
        // The save is opened and installed as the player's prefs before the session is built on
        // the same folder.
        launch.store = engine::KeyValueStore::Open(dir_ / "save.db");
        launch.prefs = std::make_unique<engine::ScopedPlayerPrefs>(*launch.store);
        GameSession::Options options;
        options.windowed = windowed;
        options.firstFrameOnCpu = windowed;
        options.contentDir = LOOLINE_CONTENT_DIR;
        options.dataDir = dir_;
        options.online = true;
        launch.session = GameSession::Open(options);
        // An ASSERT cannot be used in a function that returns a value, so a failed start is
        // recorded here and the launch is still returned, perhaps without a session.
        EXPECT_TRUE(launch.session && launch.session->StartGame());
        return launch;
    }
    static void Stop(Launch& launch) {
        // The session goes first because it works on the prefs, and the prefs before the store
        // they refer to. All must be gone before the next Start opens the same file.
        launch.session.reset();
        launch.prefs.reset();
        launch.store.reset();
    }
    // Counts game time, not wall time, so a slow machine gets as many frames as a fast one. The
    // condition is tested after each frame and not before the first; with 0 seconds no frame runs
    // and the answer is false.
    static bool RunUntil(engine::World& world, double seconds, const std::function<bool()>& done) {
        for (double end = world.Time().Time() + seconds; world.Time().Time() < end;) {
            world.RunFrames(1);
            if (done())
                return true;
        }
        return false;
    }
    static bool LevelShown() {
        // The instance may be missing while other scenes are up, so null counts as not shown.
        LevelObj* level = LevelObj::Instance();
        return level && level->IsActiveAndEnabled();
    }

    std::filesystem::path dir_;
};

}  // namespace

TEST_F(GameSessionTest, AFreshInstallPlaysLevelOneAndComesBackHomeWithItsCoins) {
    Launch first = Start();
    engine::World& world = first.session->GetWorld();
    ASSERT_TRUE(RunUntil(world, 20, LevelShown)) << "the first launch opens level 1 straight away";
    PlayerDataManager* data = PlayerDataManager::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetDataLevelGame(), 1);

    ASSERT_TRUE(HintSolver::Solve(world, LevelObj::Instance()->Object()));
    // The wait ends at the first frame with any gold at all, so the check for 20 below also
    // requires the reward to arrive whole, not counted up coin by coin.
    ASSERT_TRUE(RunUntil(world, 15, [&] { return data->Gold() > 0; })) << "the win popup pays out";
    EXPECT_EQ(data->Gold(), 20);
    EXPECT_EQ(data->GetDataLevelGame(), 2);
    Stop(first);

    Launch second = Start();
    engine::World& again = second.session->GetWorld();
    ASSERT_TRUE(RunUntil(again, 20, [] {
        UIManagerStack* stack = UIManagerStack::Instance();
        return stack && stack->HomeScreen() && stack->HomeScreen()->IsActiveAndEnabled();
    })) << "a later launch lands on the home screen";
    EXPECT_FALSE(LevelShown());
    // The manager is fetched again because `data` belonged to the first launch, which has been
    // stopped.
    EXPECT_EQ(PlayerDataManager::Instance()->Gold(), 20);
    EXPECT_EQ(PlayerDataManager::Instance()->GetDataLevelGame(), 2);
    Stop(second);
}

TEST_F(GameSessionTest, TheBackKeyClosesAPopupWithACloseButtonOnly) {
    Launch launch = Start();
    engine::World& world = launch.session->GetWorld();
    ASSERT_TRUE(RunUntil(world, 20, LevelShown));
    UIManagerStack* stack = UIManagerStack::Instance();
    // Kept to compare by identity: after the popup closes, the very same screen must be on top
    // again.
    UIGameCtrl<>* gameplay = stack->Top();
    EXPECT_FALSE(BackKey::Press(world)) << "the gameplay screen is not a popup";

    UIManager::Instance()->OpenUIDialog(nullptr, 2);  // settings
    // Opening and closing are each given two frames to take effect before the stack is looked at.
    world.RunFrames(2);
    ASSERT_NE(stack->Top(), gameplay);
    EXPECT_TRUE(BackKey::Press(world));
    world.RunFrames(2);
    EXPECT_EQ(stack->Top(), gameplay);
    Stop(launch);
}

TEST_F(GameSessionTest, TheWindowPlacementComesBackAndABrokenFileIsIgnored) {
    // No session is started in this test, so not even the folder exists yet. The load after Save
    // can only succeed if Save creates it.
    EXPECT_FALSE(WindowPlacement::Load(dir_).has_value());
    WindowPlacement{40, 60, 600, 1000}.Save(dir_);
    auto loaded = WindowPlacement::Load(dir_);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->x, 40);
    EXPECT_EQ(loaded->height, 1000);

    // Beyond bad syntax and missing fields, these cover a window too small to use and numbers that
    // do not fit: 1e10 and 3000000000 exceed a 32-bit int, whose limit is 2147483647, and 1e400
    // exceeds a double.
    for (const char* broken : {"{not json", R"({"x": 1})", R"({"x":0,"y":0,"width":10,"height":10})",
                               R"({"x": 1e10, "y": 0, "width": 600, "height": 1000})",
                               R"({"x": 0, "y": 0, "width": 3000000000, "height": 1000})",
                               R"({"x": 0, "y": 0, "width": 600.5, "height": 1e400})"}) {
        std::ofstream(dir_ / "window.json") << broken;
        // A new capture for each file, so a warning about an earlier one cannot satisfy the check.
        engine::LogCapture log;
        EXPECT_FALSE(WindowPlacement::Load(dir_).has_value()) << broken;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "window.json")) << broken;
    }
}

// A placement larger than the display, or off it, opens inside it instead.
TEST(WindowFitTest, APlacedWindowIsMovedAndShrunkIntoTheDisplay) {
    const struct {
        // The first row is the placement asked for, the second the one expected on a 1920 x 1080
        // display. For example, x 1800 with width 540 would end at 2340, so x becomes 1920 - 540 =
        // 1380; y 900 with height 960 becomes 1080 - 960 = 120. The case near the int limits would
        // overflow if x and width were simply added as ints, and the last one shows that sizes
        // below 120 are raised to 120.
        int x, y, width, height;
        int fx, fy, fwidth, fheight;
    } cases[] = {
        {100, 50, 540, 960, 100, 50, 540, 960},
        {0, 0, 100000, 100000, 0, 0, 1920, 1080},
        {1800, 900, 540, 960, 1380, 120, 540, 960},
        {-5000, -5000, 540, 960, 0, 0, 540, 960},
        {2147483647, -2147483647, 2147483647, 2147483647, 0, 0, 1920, 1080},
        {10, 10, 50, 50, 10, 10, 120, 120},
    };
    for (const auto& c : cases) {
        engine::Window::Options placed;
        placed.centered = false;
        placed.x = c.x;
        placed.y = c.y;
        placed.width = c.width;
        placed.height = c.height;
        const engine::Window::Options fitted = engine::Window::FitInside(placed, 0, 0, 1920, 1080);
        EXPECT_EQ(fitted.x, c.fx) << c.x;
        EXPECT_EQ(fitted.y, c.fy) << c.y;
        EXPECT_EQ(fitted.width, c.fwidth) << c.width;
        EXPECT_EQ(fitted.height, c.fheight) << c.height;
    }
}

// The first frame of a window is drawn on the CPU and shown before the GPU
// renderer starts; that renderer must come with it, or every later frame
// would be drawn on the CPU into a surface.
TEST_F(GameSessionTest, AWindowShowsItsFirstFrameFromTheCpuThenDrawsThroughItsRenderer) {
    Launch launch = Start(true);
    GameSession* session = launch.session.get();
    ASSERT_NE(session, nullptr);
    auto* backend = dynamic_cast<engine::SdlRenderBackend*>(&session->Backend());
    ASSERT_NE(backend, nullptr);
    EXPECT_TRUE(backend->OnWindowSurface());
    // This first frame takes no game time. It is still drawn on the window's surface, and by the
    // time the call returns the renderer has to be in place.
    session->Frame(0.0f);
    EXPECT_FALSE(backend->OnWindowSurface());
    // Half a second of frames, so the picture read back below comes from the renderer and not from
    // the first frame.
    for (int i = 0; i < 30; ++i) session->Frame(1.0f / 60.0f);
    engine::Image picture;
    ASSERT_TRUE(backend->ReadPixels(picture));
    const std::uint8_t* sky = picture.Pixel(picture.width / 2, picture.height / 10);
    // Widened to int so that a mismatch is printed as plain numbers.
    EXPECT_EQ((std::vector<int>{sky[0], sky[1], sky[2]}), (std::vector<int>{0x7f, 0xd3, 0xff}))
        << "the loading screen's sky";
}

// A quit at any moment of the win popup keeps the win's coins.
TEST_F(GameSessionTest, QuittingWhileTheWinPopupIsOpenKeepsTheCoins) {
    for (double quitAfter : {0.0, 0.3, 0.6, 1.0}) {
        SCOPED_TRACE(quitAfter);
        // Each round needs a fresh install. With the save of the round before, the game would open
        // on the home screen and already hold 20 coins.
        std::filesystem::remove_all(dir_);
        Launch first = Start();
        engine::World& world = first.session->GetWorld();
        ASSERT_TRUE(RunUntil(world, 20, LevelShown));
        ASSERT_TRUE(HintSolver::Solve(world, LevelObj::Instance()->Object()));
        ASSERT_TRUE(RunUntil(
            world, 15, [] { return PopupWin::Instance() && PopupWin::Instance()->IsActiveAndEnabled(); }));
        // A condition that never holds simply lets the time pass. For 0.0 no frame runs, so the
        // quit comes right at the frame that showed the popup.
        RunUntil(world, quitAfter, [] { return false; });
        Stop(first);  // no popup closes: the process just ends

        Launch second = Start();
        // Waiting for the player data is enough, since only what was loaded from the save is
        // compared.
        ASSERT_TRUE(RunUntil(second.session->GetWorld(), 20,
                             [] { return PlayerDataManager::Instance() != nullptr; }));
        EXPECT_EQ(PlayerDataManager::Instance()->Gold(), 20);
        EXPECT_EQ(PlayerDataManager::Instance()->GetDataLevelGame(), 2);
        Stop(second);
    }
}
