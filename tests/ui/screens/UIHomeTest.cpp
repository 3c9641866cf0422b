/*
 * Drives the home screen inside a running game world and checks what the player would see or set
 * off. The tests share one pattern: put saved state into PlayerPrefs or the player data, show the
 * home screen again where it has to pick that state up, press a button by its command string, then
 * look at the screen stack, the labels or the manager. The screens and the stack come from
 * ScreensFixture, and UIHome is reached through its static instance. The last test goes through
 * UiSystem's pointer path instead, to follow a press as far as the analytics.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/AnalyticsRecorder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "ui/screens/ScreensFixture.h"
#include "ui/screens/UIGamePlay.h"
#include "ui/screens/UIHome.h"

namespace {

class UIHomeTest : public ScreensFixture {
protected:
    // Dereferences the instance unchecked, so it relies on start-up having made the home screen;
    // the first test below asserts exactly that.
    UIHome& Home() { return *UIHome::Instance(); }
    engine::GameObject& Screen() { return Home().Object(); }
    // Hides the home screen and shows it again, as coming back from a level does.
    void ShowAgain() {
        Manager().OpenUIGamePlay();
        Manager().BackGameHome();
        Frames(1);
    }
    // Returns the first object in the world's list with this name, or null if there is none. The
    // world keeps ownership, so the pointer is only good while the object lives.
    engine::GameObject* Named(const std::string& name) {
        for (const auto& object : world.Objects()) {
            if (object->Name() == name)
                return object.get();
        }
        return nullptr;
    }
    // The command must belong to a button on the home screen, because the lookup result is used
    // without a null check.
    engine::GameObject& ButtonObject(const std::string& command) {
        return ButtonFor(Screen(), command)->Object();
    }
};

TEST_F(UIHomeTest, OpensAtStartUpFromItsTemplate) {
    ASSERT_NE(nullptr, UIHome::Instance());
    EXPECT_EQ(&Home(), Stack().Top());
}

TEST_F(UIHomeTest, LevelLabelShowsTheStoredLevelOutOfNinety) {
    struct Case {
        int stored;
        const char* label;
    };
    for (Case c : {Case{0, "Level 1/90"}, {1, "关卡 1/90"}, {12, "关卡 12/90"}, {90, "关卡 90/90"}}) {
        SCOPED_TRACE(c.label);
        // The level is stored before the screen is shown again, and the label is read only after
        // that: a stored 12 must give "关卡 12/90".
        engine::PlayerPrefs::SetInt("data_level", c.stored);
        ShowAgain();
        EXPECT_EQ(c.label, Home().TxtLevel()->Text());
    }
}

TEST_F(UIHomeTest, PlayBeforeLevelTwoGoesStraightToTheFirstLevel) {
    engine::PlayerPrefs::SetInt("data_level", 1);
    engine::PlayerPrefs::SetInt("NoAds", 0);
    // The play button carries the command "ShowAds". With level 1 stored, the press must put
    // gameplay on top and hide home, without entering level choice.
    Press(Screen(), "ShowAds");
    Frames(1);
    ASSERT_NE(nullptr, UIGamePlay::Instance());
    EXPECT_EQ(UIGamePlay::Instance(), Stack().Top());
    EXPECT_FALSE(Screen().ActiveSelf());
    EXPECT_FALSE(Controller().isChoosingLevel);
}

TEST_F(UIHomeTest, LockedMazeShowsTheNoticeAndStartsNothing) {
    // The flag reads the other way round from its name: true means the maze is still locked. The
    // next test unlocks it by setting false.
    ASSERT_TRUE(Data().IsOpenMazeMode());
    Press(Screen(), "OpenMazeMode");
    Frames(1);
    engine::GameObject* notice = Named("Notice");
    ASSERT_NE(nullptr, notice);
    EXPECT_TRUE(notice->ActiveSelf());
    EXPECT_EQ("通过第7关\n解锁此模式", notice->GetComponentInChildren<engine::UiText>(true)->Text());
    EXPECT_FALSE(manager->isPlayMode);
    EXPECT_EQ(&Home(), Stack().Top());
}

TEST_F(UIHomeTest, UnlockedMazeStartsATimedLevel) {
    Data().SetIsOpenMazeMode(false);
    ShowAgain();
    // Passes both when there is no "Lock" object and when there is one that is switched off.
    EXPECT_FALSE(Named("Lock") && Named("Lock")->ActiveSelf());
    Press(Screen(), "OpenMazeMode");
    Frames(1);
    EXPECT_TRUE(manager->isPlayMode);
    EXPECT_EQ(UIGamePlay::Instance(), Stack().Top());
}

// Past the tenth timed level the series starts again from the first: the
// maze button stays, says which round it is, and never opens an empty level.
TEST_F(UIHomeTest, AfterTheLastTimedLevelTheMazeStartsAgainAndSaysSo) {
    // A round is ten timed levels. Counter 10 is still the last level of round one, so the caption
    // has no round number; counter 11 wraps to level 1 of round two, hence "第2轮" and 1 to play.
    struct Case {
        int counter;
        const char* caption;
        int plays;
    };
    Data().SetIsOpenMazeMode(false);
    // A counter past ten is a save from before the series started again.
    for (Case c : {Case{10, "迷宫", 10}, {11, "迷宫 第2轮", 1}}) {
        SCOPED_TRACE(c.counter);
        engine::PlayerPrefs::SetInt("data_level_mode", c.counter);
        ShowAgain();
        engine::GameObject& maze = ButtonObject("OpenMazeMode");
        EXPECT_TRUE(maze.ActiveSelf());
        ASSERT_NE(nullptr, maze.Parent());
        auto* caption =
            maze.Parent()->GetComponentInChildren<engine::UiText>();  // it stands beside the button
        ASSERT_NE(nullptr, caption);
        EXPECT_EQ(c.caption, caption->Text());
        EXPECT_EQ(c.plays, manager->TimedLevelToPlay());
    }
}

TEST_F(UIHomeTest, NoAdsTurnsItselfOffAndAnnouncesIt) {
    // Starts from "not bought", so that IsNoAds() being true afterwards can only come from the
    // press.
    engine::PlayerPrefs::SetInt("NoAds", 0);
    int announced = 0;
    EventManager::StartListening(EventConstants::IS_NO_ADS, EventCallback(&announced, [&] { ++announced; }));
    engine::Button* noAds = ButtonFor(Screen(), "OpenNoAds");
    // Forced on first, so that finding the button off later shows that the press did it.
    noAds->SetInteractable(true);
    Press(Screen(), "OpenNoAds");
    EXPECT_TRUE(Data().IsNoAds());
    EXPECT_FALSE(noAds->Interactable());
    EXPECT_EQ(1, announced);
}

TEST_F(UIHomeTest, PopupButtonsOpenTheirTemplatesOverHome) {
    struct Case {
        const char* command;
        int templateNumber;
    };
    // Only the first entry names Case: the element type of the list is deduced from it, and the
    // bare braces after it convert to that type.
    for (Case c : {Case{"OpenPopupWorldMap", 0}, {"OpenPopupSkins", 1}, {"OpenPopupSettings", 2}}) {
        SCOPED_TRACE(c.command);
        Press(Screen(), c.command);
        UIGameCtrl<>* popup = Stack().ScreenFrom(c.templateNumber);
        ASSERT_NE(nullptr, popup);
        EXPECT_EQ(popup, Stack().Top());
        EXPECT_TRUE(Screen().ActiveSelf());  // a popup leaves home visible
        // Takes the popup off again, so that the next case also opens over home and not over the
        // previous popup.
        Stack().CloseUI();
    }
}

TEST_F(UIHomeTest, PlayAndSideButtonsPulse) {
    RunFor(0.25);
    const float play = ButtonObject("ShowAds").GetTransform().LocalScale().x;
    const float map = ButtonObject("OpenPopupWorldMap").GetTransform().LocalScale().x;
    // At a quarter of a second the scale is only bounded, between 0.9 and 1, so the test does not
    // depend on the exact curve.
    EXPECT_LT(play, 1.0f);
    EXPECT_GT(play, 0.9f);
    EXPECT_LT(map, 1.0f);
    // Together with the first run this makes half a second, when the play button must be at its
    // smallest, 0.9.
    RunFor(0.25);
    EXPECT_NEAR(0.9f, ButtonObject("ShowAds").GetTransform().LocalScale().x, 0.01f);
}

// The map and shop buttons pulse and the maze button does not: their captions
// still stand on one line while they do.
TEST_F(UIHomeTest, TheRoundButtonsCaptionsStayOnOneLineWhileTheyPulse) {
    RunFor(0.75);
    auto captionTop = [&](const std::string& command) {
        if (const engine::GameObject* group = ButtonObject(command).Parent()) {
            for (const engine::GameObject* child : group->Children()) {
                if (child->Name() == "Caption")
                    return child->GetComponent<engine::RectTransform>()->CanvasRect().y;
            }
        }
        // A fatal assertion cannot be used here because it returns no value, while the lambda must
        // return a float; the failure is recorded and 0 handed back.
        ADD_FAILURE() << command << " has no caption beside it";
        return 0.0f;
    };
    const float maze = captionTop("OpenMazeMode");
    EXPECT_FLOAT_EQ(maze, captionTop("OpenPopupWorldMap"));
    EXPECT_FLOAT_EQ(maze, captionTop("OpenPopupSkins"));
}

}  // namespace

// A press through the UI's pointer path, on the settings button's middle:
// one click, one "button_click" naming that button and the home screen.
TEST_F(UIHomeTest, APressOnAHomeButtonLogsOneClickWithItsName) {
    AnalyticsRecorder& analytics = AnalyticsRecorder::Install(world);
    auto& ui = world.AddSystem<engine::UiSystem>(world, nullptr);
    Frames(1);
    engine::GameObject& settings = ButtonObject("OpenPopupSettings");
    const engine::Vec2 middle = settings.GetComponent<engine::RectTransform>()->CanvasRect().Center();
    // Drops whatever set-up and the first frame logged, leaving only what the press causes.
    analytics.events.clear();

    ASSERT_TRUE(ui.PressAt(middle));
    ui.ReleaseAt(middle);
    Frames(1);

    std::vector<AnalyticsRecorder::Event> clicks;
    // Filtering by name keeps other events from upsetting the count; only a second "button_click"
    // would.
    for (const auto& event : analytics.events) {
        if (event.name == "button_click")
            clicks.push_back(event);
    }
    ASSERT_EQ(clicks.size(), 1u);
    ASSERT_EQ(clicks[0].parameters.size(), 2u);
    EXPECT_EQ(std::get<std::string>(clicks[0].parameters[0].value), settings.Name());
    EXPECT_EQ(std::get<std::string>(clicks[0].parameters[1].value), "UI_GAMEHOME");
}
