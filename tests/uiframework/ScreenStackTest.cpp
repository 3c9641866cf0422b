/*
 * Tests the rules of the screen stack: what start-up opens, how full screens and popups cover each
 * other, how closing works and what is logged for bad requests. Most tests call ReturningPlayer()
 * and then StartUp(), which leaves home as the only entry, and go on through UIManager or the
 * stack itself. They compare the stack's whole content as well as visibility, because a screen can
 * be hidden and still be on the stack.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ScreenStackFixture.h"
#include "engine/log/Log.h"

namespace {

// Both texts must match what UIManagerStack logs, since the tests count log lines by them.
constexpr const char* kCloseWarning = "UIMANAGERSTACK CloseUI ERROR: No ui in stack!";
constexpr const char* kOpenWarning = "UIMANAGERSTACK OpenUI ERROR: invalid menu";

using ScreenStack = ScreenStackFixture;

// A screen that was never made counts as not shown, and so does one whose parent is switched off.
bool Shown(UIGameCtrl<>* screen) {
    return screen && screen->Object().ActiveInHierarchy();
}

TEST_F(ScreenStack, FirstLaunchHidesHomeOpensGameplayAndSkipsTheDailyReward) {
    UIManagerStack& stack = StartUp();
    // ReturningPlayer() is not called here, so start-up takes the first-launch path and clears the
    // flag itself.
    EXPECT_FALSE(Data().IsFirstInGame());
    ASSERT_NE(nullptr, TestHome::Instance());
    EXPECT_FALSE(Shown(TestHome::Instance()));
    EXPECT_EQ(nullptr, TestDailyReward::Instance());
    // Home is made but is not on the stack, so gameplay is the only entry.
    EXPECT_EQ((std::vector<UIGameCtrl<>*>{TestGamePlay::Instance()}), stack.MenuStack());
    EXPECT_TRUE(Shown(TestGamePlay::Instance()));
    EXPECT_EQ(1, firstLaunchPlays_);
    EXPECT_TRUE(UIManager::Instance()->IsGamePlayActive());
    // Analytics name screens by what they are, the same on every launch.
    EXPECT_EQ("UIHome", TestHome::Instance()->Object().Name());
    EXPECT_EQ("UIGamePlay", TestGamePlay::Instance()->Object().Name()) << "made from its own template";
    EXPECT_EQ("UIGamePlay", UIManagerStack::ScreenName(UIManagerStack::kGamePlayTemplate))
        << "or from number 4";
}

TEST_F(ScreenStack, DailyRewardOpensFromTheSecondDueStartUp) {
    struct Case {
        const char* what;
        engine::LocalDateTime lastClaim;
        int countTotalInGame, daysClaimed;
        bool opens;
        int countAfter;
    };
    // The clock reads 1 May, 12:00:00. A claim on 30 April at 11:59:59 is a day and one second old
    // and therefore due; one at 12:00:00 is exactly a day old and is not. When due, a count of 0
    // only rises to 1, and a count of 1 opens the reward and stays 1. With seven days claimed
    // nothing opens, however old the claim.
    const Case cases[] = {
        {"first due start-up only counts", {2024, 4, 30, 11, 59, 59}, 0, 0, false, 1},
        {"second due start-up opens it", {2024, 4, 30, 11, 59, 59}, 1, 3, true, 1},
        {"exactly a day is not yet due", {2024, 4, 30, 12, 0, 0}, 1, 3, false, 1},
        {"all seven days claimed", {2024, 4, 1, 0, 0, 0}, 1, 7, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The world ends with each pass and takes its screens along: the third case expects no
        // daily reward although the second has just opened one.
        engine::World world;
        world.CreateObject("PlayerData").AddComponent<PlayerDataManager>();
        Data().SetIsFirstInGame(false);
        Data().SetLastTimeClaimTime(c.lastClaim);
        Data().SetCountTotalInGame(c.countTotalInGame);
        Data().SetItemDailyRewardSubmit(c.daysClaimed);
        resources_->Load("UI/UIRoot")->Instantiate(world);
        world.RunFrames(1);
        UIManagerStack& stack = *UIManagerStack::Instance();
        EXPECT_EQ(c.opens, TestDailyReward::Instance() != nullptr);
        EXPECT_EQ(c.opens ? 2u : 1u, stack.MenuStack().size());
        EXPECT_EQ(TestHome::Instance(), stack.MenuStack().front());
        EXPECT_EQ(c.countAfter, Data().CountTotalInGame());
        EXPECT_EQ(0, firstLaunchPlays_);
    }
}

TEST_F(ScreenStack, OpeningHomeOverEverythingHidesAllAndPushesItAgain) {
    ReturningPlayer();
    UIManagerStack& stack = StartUp();
    UIManager& ui = *UIManager::Instance();
    ui.OpenUIGamePlay();
    // TestWin::Instance() is still null at this point, so the screen is made from template 5. The
    // stack is then home, gameplay, win.
    ui.OpenUIDialog(TestWin::Instance(), 5);
    ASSERT_EQ(3u, stack.MenuStack().size());
    EXPECT_TRUE(Shown(TestGamePlay::Instance()));  // a popup leaves the screen below visible
    ui.BackGameHome();
    // Going home adds an entry and removes none, so home is there twice, at the bottom and on top,
    // and the stack grows from three to four.
    EXPECT_EQ((std::vector<UIGameCtrl<>*>{TestHome::Instance(), TestGamePlay::Instance(), TestWin::Instance(),
                                          TestHome::Instance()}),
              stack.MenuStack());
    EXPECT_TRUE(Shown(TestHome::Instance()));
    EXPECT_FALSE(Shown(TestGamePlay::Instance()));
    EXPECT_FALSE(Shown(TestWin::Instance()));
    EXPECT_FALSE(ui.IsGamePlayActive());
}

TEST_F(ScreenStack, BackPressedClosesTwoPopupsAndShowsTheScreenBelow) {
    ReturningPlayer();
    UIManagerStack& stack = StartUp();
    UIManager& ui = *UIManager::Instance();
    // Removes home first, so that gameplay is the bottom entry and the two popups are all that
    // lies above it.
    stack.CloseUI();
    ui.OpenUIGamePlay();
    ui.OpenUIDialog(TestWin::Instance(), 5);
    ui.OpenUIDialog(TestSettings::Instance(), 2);
    engine::LogCapture log;
    ui.OnBackPressed();
    EXPECT_EQ((std::vector<UIGameCtrl<>*>{TestGamePlay::Instance()}), stack.MenuStack());
    EXPECT_TRUE(Shown(TestGamePlay::Instance()));
    EXPECT_FALSE(Shown(TestWin::Instance()));
    EXPECT_FALSE(Shown(TestSettings::Instance()));
    // Each of the two closes found a popup to take, so neither reached an empty stack.
    EXPECT_EQ(0, log.Count(kCloseWarning));
}

TEST_F(ScreenStack, BackPressedWithOneScreenWarnsOnTheSecondClose) {
    ReturningPlayer();
    UIManagerStack& stack = StartUp();
    engine::LogCapture log;
    // One back press closes twice: the first close takes home, the second finds the stack empty
    // and warns.
    UIManager::Instance()->OnBackPressed();
    EXPECT_TRUE(stack.MenuStack().empty());
    EXPECT_FALSE(Shown(TestHome::Instance()));
    EXPECT_EQ(1, log.Count(kCloseWarning));
}

TEST_F(ScreenStack, DialogIsMadeFromItsTemplateOnceThenReused) {
    ReturningPlayer();
    UIManagerStack& stack = StartUp();
    UIManager& ui = *UIManager::Instance();
    ASSERT_EQ(nullptr, TestSettings::Instance());
    ui.OpenUIDialog(TestSettings::Instance(), 2);
    TestSettings* settings = TestSettings::Instance();
    ASSERT_NE(nullptr, settings);
    EXPECT_EQ("PopupSettings", settings->Object().Name());
    EXPECT_EQ(stack.UIParent(), settings->Object().Parent());
    // Closing hides the popup but keeps its object, so the next open passes a live instance and no
    // second one is made from the template.
    settings->OnBackPressed();
    ui.OpenUIDialog(TestSettings::Instance(), 2);
    EXPECT_EQ(settings, TestSettings::Instance());
    EXPECT_EQ(1u, world_.FindObjectsOfType<TestSettings>(true).size());
    EXPECT_EQ(settings, stack.Top());
    EXPECT_TRUE(Shown(TestHome::Instance()));
}

TEST_F(ScreenStack, SecondScreenOfARegisteredClassDestroysItself) {
    ReturningPlayer();
    StartUp();
    TestHome* first = TestHome::Instance();
    engine::GameObject& second = world_.CreateObject("AnotherHome");
    second.AddComponent<TestHome>();
    // The duplicate asks for its own destruction as soon as it is added, but the object goes only
    // when a frame runs, hence the frame before the count.
    EXPECT_TRUE(second.IsDestroyRequested());
    world_.RunFrames(1);
    EXPECT_EQ(first, TestHome::Instance());
    EXPECT_EQ(1u, world_.FindObjectsOfType<TestHome>(true).size());
}

TEST_F(ScreenStack, BadRequestsWarnAndChangeNothing) {
    ReturningPlayer();
    UIManagerStack& stack = StartUp();
    engine::LogCapture log;
    stack.OpenUI(nullptr);
    stack.OpenDialog(nullptr, [] { FAIL() << "no callback for an invalid menu"; });
    // The templates are numbered 0 to 16, so 17 is the first number out of range. It logs an error
    // of its own and does not add to the two warnings from the null screens.
    UIManager::Instance()->OpenUIDialog(nullptr, 17);
    EXPECT_EQ(2, log.Count(kOpenWarning));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "UIManagerStack: no screen template number 17 (there are 17)"));
    EXPECT_EQ((std::vector<UIGameCtrl<>*>{TestHome::Instance()}), stack.MenuStack());
    // The first close takes home and is valid; only the second finds nothing and warns.
    stack.CloseUI();
    stack.CloseUI();
    EXPECT_EQ(1, log.Count(kCloseWarning));
}

TEST_F(ScreenStack, OpenOfAScreenClassUsesItsRegisteredInstance) {
    ReturningPlayer();
    UIManagerStack& stack = StartUp();
    TestGamePlay::Open();  // not made yet: nothing
    EXPECT_EQ(1u, stack.MenuStack().size());
    UIManager::Instance()->OpenUIGamePlay();
    TestHome::Open();
    EXPECT_EQ(TestHome::Instance(), stack.Top());
    // Home, gameplay and home again: opening a screen that is already on the stack pushes it a
    // second time.
    EXPECT_EQ(3u, stack.MenuStack().size());
    UIManager::Instance()->OpenUIGamePlay();
    EXPECT_EQ(1u, world_.FindObjectsOfType<TestGamePlay>(true).size());
}

TEST_F(ScreenStack, DialogCallbackRunsAfterTheOpen) {
    ReturningPlayer();
    UIManagerStack& stack = StartUp();
    // Makes the win screen beforehand, because OpenDialog takes an existing screen and not a
    // template number.
    stack.InitUITemplateDialog(5);
    TestWin* win = TestWin::Instance();
    stack.CloseUI();
    bool ran = false;
    // The state is read inside the callback, so ran stays false if the callback is not called or
    // comes before the screen is shown and on top.
    stack.OpenDialog(win, [&] { ran = Shown(win) && stack.Top() == win; });
    EXPECT_TRUE(ran);
}

TEST_F(ScreenStack, CloseButtonOfAScreenClosesIt) {
    ReturningPlayer();
    UIManagerStack& stack = StartUp();
    UIManager::Instance()->OpenUIDialog(TestSettings::Instance(), 2);
    // Sends the command string that a close button in a template carries, without needing a
    // button.
    TestSettings::Instance()->OnUiCommand("OnBackPressed");
    EXPECT_EQ((std::vector<UIGameCtrl<>*>{TestHome::Instance()}), stack.MenuStack());
}

TEST_F(ScreenStack, ConsentIsStartedOnceAnInstall) {
    ReturningPlayer();
    Data().SetGDPRAsked(true);
    StartUp();
    EXPECT_TRUE(Data().GDPRAsked());
}

}  // namespace
