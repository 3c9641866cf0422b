/*
 * Plays the loading screen through to the game scene with an app-open advert that the tests
 * control, and checks the timing of the bar, the music, the first screen and the adverts shown on
 * coming back to the app. Launch brings up the loading screen, and StartUpToGame goes on until the
 * game scene is up. Whatever startup depends on, such as a returning player or the NoAds setting,
 * has to be set before either call. An advert on show holds the scene change until the test
 * dismisses it.
 */
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "data/PlayerDataManager.h"
#include "engine/runtime/GameObject.h"
#include "services/sound/SoundManager.h"
#include "services/startup/GameScenes.h"
#include "services/startup/LoadingStartManager.h"
#include "services/startup/internal/CheckInternet.h"
#include "ui/screens/UIGamePlay.h"
#include "ui/screens/UIHome.h"
#include "uiframework/UIManagerStack.h"

namespace {

// Two and a half frames at 60 a second, about 0.042 seconds, since the bar can start and end only
// on a frame.
constexpr double kTolerance = 2.5 / 60.0;

// The first visible fill is the zero point for the times in BarCase.
bool BarRunning(float fill) {
    return fill > 0.0f;
}

}  // namespace

// ---------------------------------------------------------------- the loading bar

struct BarCase {
    const char* name;
    double settleAfter;  // seconds into the bar; < 0: the advert never answers
    bool fails;
    double expectedEnd;  // seconds from the bar's start to a full bar
};

class LoadingBarTest : public StartupFixture, public ::testing::WithParamInterface<BarCase> {};

// The bar fills in two parts. The first lasts until the advert's load settles, or 5 seconds at
// most, and the second takes 0.7 seconds. A load that settles after 0.5 seconds thus ends the bar
// at 0.5 + 2/60 + 0.7, about 1.23 seconds, and one that never answers at 5.0 + 0.7 = 5.7.
TEST_P(LoadingBarTest, FillsFirstPartUntilTheAdvertSettlesThenFinishesInSevenTenths) {
    const BarCase& c = GetParam();
    Launch();
    RunUntil([this] { return BarRunning(BarFill()); });
    double elapsed = 0.0;
    if (c.settleAfter >= 0.0) {
        // A condition that is never true turns RunUntil into a plain wait of the given length; it
        // returns the time that passed.
        elapsed += RunUntil([] { return false; }, c.settleAfter);
        // A failed load settles the wait just as a filled one does, so the bar need not run out
        // its 5 seconds.
        c.fails ? appOpen_->FailLoad() : appOpen_->Fill();
        // The facade hands the completion to the main thread, so it gets two frames to arrive.
        // expectedEnd includes them.
        Frames(2);
        elapsed += 2.0 / 60.0;
        EXPECT_LT(BarFill(), 0.25f) << "the first part stopped early";
    }
    elapsed += RunUntil([this] { return BarFill() >= 1.0f; });
    EXPECT_NEAR(elapsed, c.expectedEnd, kTolerance);
    EXPECT_EQ(World().Scenes().ActiveIndex(), GameScenes::kLoading) << "the game scene waits for the bar";
}

// The case names become part of the test names, so they must be unique and consist of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Startup, LoadingBarTest,
                         ::testing::Values(BarCase{"ReadyWithinTheFirstSecond", 0.5, false,
                                                   0.5 + 2.0 / 60.0 + 0.7},
                                           BarCase{"LoadFailed", 0.8, true, 0.8 + 2.0 / 60.0 + 0.7},
                                           BarCase{"NeverAnswers", -1.0, false, 5.0 + 0.7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupFixture, ShowsTheReadyAdvertThenFadesIntoTheGameScene) {
    // Set before Launch, so that the load is answered within the request itself.
    appOpen_->autoFill = true;
    Launch();
    RunUntil([this] { return BarFill() >= 1.0f; });
    Frames(1);
    EXPECT_EQ(appOpen_->shows, 1);
    // A whole second without a dismissal shows that the scene is held by the advert and not just
    // by a short delay.
    RunSeconds(1.0);
    EXPECT_EQ(World().Scenes().ActiveIndex(), GameScenes::kLoading)
        << "the scene waits while the advert is up";
    appOpen_->Dismiss();
    RunSeconds(0.4);
    EXPECT_EQ(World().Scenes().ActiveIndex(), GameScenes::kGame);
    EXPECT_EQ(World().Find("Group"), nullptr) << "the loading panel is gone";
    EXPECT_EQ(World().Find("LoadingCanvas"), nullptr) << "the loading canvas is hidden";
    ASSERT_NE(LoadingStartManager::Instance(), nullptr) << "the manager survives the scene load";
    EXPECT_TRUE(LoadingStartManager::Instance()->IsStartupFinished());
    EXPECT_NE(CheckInternet::Instance(), nullptr);
}

TEST_F(StartupFixture, ShowsTheNoConnectionMarkWhileOffline) {
    SetOnline(false);
    Launch();
    RunUntil([this] { return BarRunning(BarFill()); });
    EXPECT_NE(World().Find("NoInternet"), nullptr);
    SetOnline(true);
    // The advert never answers in this test, so the first part of the bar takes its full 5
    // seconds, and the limit of 6 has to outlast that.
    RunUntil([this] { return BarFill() > 0.8f; }, 6.0);
    Frames(2);
    EXPECT_EQ(World().Find("NoInternet"), nullptr) << "the finishing bar checks again";
}

// ---------------------------------------------------------------- music and the first launch

// The screens start their own tracks once the game scene is up, so the
// music is read in the frame the loading panel goes, before that scene is
// built (late-frame hooks run before the scene change).
class MusicProbe : public engine::Component {
public:
    void LateUpdate() override {
        // Only the first frame in which the panel is on its way out is read; `seen` keeps later
        // frames, when a screen may have started its own track, from changing the answer.
        if (!seen && group && group->IsDestroyRequested()) {
            seen = true;
            playing = SoundManager::Instance()->BgMusic().IsPlaying();
        }
    }
    // Empty until the test has found the panel; LateUpdate does nothing before that.
    engine::Ref<engine::GameObject> group;
    bool seen = false;
    bool playing = false;
};

struct MusicCase {
    const char* name;
    bool firstLaunch;
};

class StartupMusicTest : public StartupFixture, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(StartupMusicTest, OnlyALaterLaunchStartsTheLobbyMusic) {
    if (!GetParam().firstLaunch)
        ReturningPlayer();
    appOpen_->autoFill = true;
    Launch();
    Frames(1);
    engine::GameObject& probeObject = World().CreateObject("MusicProbe");
    // The scene can change at the end of the very frame in which the probe takes its reading, and
    // the test looks at the probe after that, so its object must outlive the loading scene.
    World().DontDestroyOnLoad(probeObject);
    auto& probe = probeObject.AddComponent<MusicProbe>();
    probe.group.Reset(World().Find("Group"));
    RunUntil([&] { return appOpen_->shows > 0; });
    appOpen_->Dismiss();
    RunUntil([&] { return probe.seen; });
    // RunUntil can also end at its time limit, and `playing` would then still hold its initial
    // false and pass for a first launch.
    ASSERT_TRUE(probe.seen);
    EXPECT_EQ(probe.playing, !GetParam().firstLaunch);
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupMusicTest,
                         ::testing::Values(MusicCase{"FirstLaunch", true}, MusicCase{"LaterLaunch", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupFixture, FirstLaunchOpensLevelOne) {
    StartUpToGame();
    UIManagerStack* stack = UIManagerStack::Instance();
    ASSERT_NE(stack, nullptr);
    ASSERT_NE(UIGamePlay::Instance(), nullptr);
    EXPECT_EQ(stack->Top(), UIGamePlay::Instance());
    EXPECT_TRUE(UIGamePlay::Instance()->Object().ActiveInHierarchy());
    EXPECT_EQ(LevelController::Instance()->currentLevelNumber, 1);
    // Startup has used up the first-launch mark, so the next launch counts as a later one.
    EXPECT_FALSE(PlayerDataManager::Instance()->IsFirstInGame());
}

TEST_F(StartupFixture, LaterLaunchOpensHome) {
    ReturningPlayer();
    StartUpToGame();
    ASSERT_NE(UIHome::Instance(), nullptr);
    EXPECT_EQ(UIManagerStack::Instance()->Top(), UIHome::Instance());
    EXPECT_TRUE(UIHome::Instance()->Object().ActiveInHierarchy());
}

// ---------------------------------------------------------------- coming back to the app

struct ReturnCase {
    const char* name;
    // False leaves out the loss of focus, so the time that passes does not count as time away,
    // however long it is.
    bool wentAway;
    int secondsAway;
    int expectedShows;
};

class ReturnToAppTest : public StartupFixture, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnToAppTest, ShowsTheAppOpenAdvertAfterTenSecondsAway) {
    const ReturnCase& c = GetParam();
    StartUpToGame();
    // Startup may show an advert of its own, so only the difference is compared.
    const int before = appOpen_->shows;
    RunSeconds(3.0);  // past the foundation's minimum gap between full-screen adverts
    if (c.wentAway)
        LoadingStartManager::NotifyAppFocus(false);
    AwayFor(c.secondsAway);
    LoadingStartManager::NotifyAppFocus(true);
    Frames(2);
    EXPECT_EQ(appOpen_->shows - before, c.expectedShows);
}

// 9 and 10 seconds lie on either side of the limit, which itself counts as long enough. The first
// case passes 60 seconds without ever losing focus and shows nothing.
INSTANTIATE_TEST_SUITE_P(Startup, ReturnToAppTest,
                         ::testing::Values(ReturnCase{"ForegroundWithoutBackground", false, 60, 0},
                                           ReturnCase{"NineSeconds", true, 9, 0},
                                           ReturnCase{"TenSeconds", true, 10, 1},
                                           ReturnCase{"TwoMinutes", true, 120, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupFixture, NoAdsMeansNoAppOpenAdvertAtLaunchOrOnComingBack) {
    engine::PlayerPrefs::SetInt("NoAds", 1);
    StartUpToGame();
    EXPECT_TRUE(LoadingStartManager::Instance()->IsStartupFinished());
    // The same pause as in the test for coming back, so that the gap between adverts cannot be
    // what keeps this one away.
    RunSeconds(3.0);
    LoadingStartManager::NotifyAppFocus(false);
    AwayFor(120);
    LoadingStartManager::NotifyAppFocus(true);
    Frames(2);
    EXPECT_EQ(appOpen_->shows, 0);
}

// A developer's --level run: the level opens as the loading screen ends, so
// an advert then would stand over it. Coming back later still shows one.
TEST_F(StartupFixture, ALaunchStraightIntoALevelShowsNoAppOpenAdvert) {
    // The switch is static and would carry over into later tests, so a destructor turns it off
    // however this test ends.
    struct Skipped {
        Skipped() { LoadingStartManager::SetLaunchAdvertSkipped(true); }
        ~Skipped() { LoadingStartManager::SetLaunchAdvertSkipped(false); }
    } skipped;
    // An advert is ready at once, so a count of 0 comes from the skip and not from a load still
    // under way.
    appOpen_->autoFill = true;
    Launch();
    RunUntil([] {
        return LoadingStartManager::Instance() && LoadingStartManager::Instance()->IsStartupFinished();
    });
    EXPECT_TRUE(LoadingStartManager::Instance()->IsStartupFinished()) << "nothing waits for a dismissal";
    EXPECT_EQ(appOpen_->shows, 0);
    LoadingStartManager::NotifyAppFocus(false);
    AwayFor(120);
    LoadingStartManager::NotifyAppFocus(true);
    Frames(2);
    EXPECT_EQ(appOpen_->shows, 1);
}

TEST_F(StartupFixture, FocusBeforeTheManagerStartsIsIgnored) {
    LoadingStartManager::NotifyAppFocus(false);
    LoadingStartManager::NotifyAppFocus(true);
    Launch();
    Frames(1);
    LoadingStartManager::NotifyAppFocus(true);
    // Latest is the value while no departure has been recorded. Neither the calls made before the
    // manager existed nor a return without a departure may replace it.
    EXPECT_EQ(LoadingStartManager::Instance()->SleepTime(), engine::LocalDateTime::Latest());
}

// ---------------------------------------------------------------- scene templates

TEST_F(StartupFixture, RefusesAWorldThatAlreadyHasScenes) {
    // A single scene is enough for a refusal, and the count of 1 shows that nothing was added
    // before Register gave up.
    World().Scenes().Register("Other", [](engine::World&) {});
    EXPECT_FALSE(GameScenes::Register(World(), resources_));
    EXPECT_EQ(World().Scenes().SceneCount(), 1);
}

TEST_F(StartupFixture, SceneRootsBecomeRootObjectsAndOnlyManagersPersist) {
    Launch();
    Frames(1);
    engine::GameObject* manager = World().Find("LoadingStartManager");
    ASSERT_NE(manager, nullptr);
    // The template's roots are taken out of the holder they were made under, so the manager must
    // have no parent left once that holder is gone.
    EXPECT_EQ(manager->Parent(), nullptr);
    EXPECT_EQ(World().Find("Loading(Clone)"), nullptr) << "the holder is dropped";
    EXPECT_NE(World().Find("PlayerDataManager"), nullptr);
}
