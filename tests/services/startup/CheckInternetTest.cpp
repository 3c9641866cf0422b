/*
 * Starts up into the game, switches the connection off and on, and checks that the no-connection
 * popup is put on the screen stack once for each disconnection. The connection is looked at on a
 * timer, so each switch is followed by enough running time for the next check.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "StartupFixture.h"
#include "services/startup/internal/CheckInternet.h"
#include "ui/popups/PopupNoInternet.h"
#include "uiframework/UIManagerStack.h"

namespace {

// Counts entries instead of asking whether there is one, so a popup pushed twice is noticed. The
// stack is kept in a local so that both iterators belong to the same container.
int TimesOnStack(UIGameCtrl<>* screen) {
    auto open = UIManagerStack::Instance()->MenuStack();
    return static_cast<int>(std::count(open.begin(), open.end(), screen));
}

}  // namespace

class CheckInternetTest : public StartupFixture {
protected:
    void SetUp() override {
        // This must come before startup, which picks the first screen by it.
        ReturningPlayer();
        StartUpToGame();
    }
};

TEST_F(CheckInternetTest, OpensTheNoConnectionPopupOncePerDisconnection) {
    SetOnline(false);
    // Long enough for several checks while offline, none of which may push the popup again.
    RunSeconds(5.0);
    ASSERT_NE(PopupNoInternet::Instance(), nullptr);
    EXPECT_EQ(TimesOnStack(PopupNoInternet::Instance()), 1);
    EXPECT_TRUE(PopupNoInternet::Instance()->Object().ActiveInHierarchy());

    SetOnline(true);
    // The popup can be closed only once the connection has been seen to return; while offline
    // BackGame leaves it open.
    RunSeconds(1.5);
    PopupNoInternet::Instance()->BackGame();
    EXPECT_EQ(TimesOnStack(PopupNoInternet::Instance()), 0);

    SetOnline(false);
    RunSeconds(2.0);
    EXPECT_EQ(TimesOnStack(PopupNoInternet::Instance()), 1) << "a new disconnection opens it again";
}

TEST_F(CheckInternetTest, ThePopupStaysWhileTheDeviceIsOffline) {
    SetOnline(false);
    RunSeconds(1.0);
    ASSERT_NE(PopupNoInternet::Instance(), nullptr);
    PopupNoInternet::Instance()->BackGame();
    EXPECT_EQ(TimesOnStack(PopupNoInternet::Instance()), 1);
    EXPECT_TRUE(PopupNoInternet::Instance()->Object().ActiveInHierarchy());
}

TEST_F(CheckInternetTest, RechecksEverySecondWhileOfflineAndEveryIntervalOnline) {
    CheckInternet& check = *CheckInternet::Instance();
    SetOnline(false);
    RunSeconds(1.1);
    EXPECT_FLOAT_EQ(check.timeToCheckInternet, CheckInternet::kOfflineRecheckSeconds);
    EXPECT_EQ(check.countOpenUI, 0);
    SetOnline(true);
    RunSeconds(1.1);
    // Back online the timer returns from the short offline delay to the normal interval.
    EXPECT_FLOAT_EQ(check.timeToCheckInternet, check.interval);
    EXPECT_EQ(check.countOpenUI, 1);
}

// Offline from the start: the first checks come before the screens exist,
// and the popup still opens once they do.
class CheckInternetAtLaunchTest : public StartupFixture {};

TEST_F(CheckInternetAtLaunchTest, StartingOfflineOpensThePopupOnce) {
    ReturningPlayer();
    SetOnline(false);
    StartUpToGame();
    RunSeconds(3.0);
    ASSERT_NE(PopupNoInternet::Instance(), nullptr);
    EXPECT_EQ(TimesOnStack(PopupNoInternet::Instance()), 1);
    RunSeconds(3.0);
    EXPECT_EQ(TimesOnStack(PopupNoInternet::Instance()), 1) << "once per disconnection";
}
