/*
 * Checks ButtonClickLogger on bare objects, with no real screen: a click must log one event
 * holding the object's name and the screen's name, and a logger with no button beside it must log
 * nothing.
 */
#include <gtest/gtest.h>

#include <variant>

#include "data/DataTestFixture.h"
#include "engine/ui/Button.h"
#include "uiframework/ButtonClickLogger.h"

TEST_F(DataTest, AButtonClickIsLoggedWithTheButtonAndItsScreen) {
    engine::GameObject& object = world.CreateObjectUnderConstruction("ButtonReplay");
    auto& button = object.AddComponent<engine::Button>();
    // The screen type is set before construction finishes, so the logger already has it, and its
    // button, when the object comes to life.
    object.AddComponent<ButtonClickLogger>().SetScreenNameType(ScreenNameType::UI_GAMEPLAY);
    world.FinishConstruction(object);
    analytics->events.clear();

    button.Click();

    ASSERT_EQ(analytics->events.size(), 1u);
    const auto& event = analytics->events[0];
    EXPECT_EQ(event.name, "button_click");
    ASSERT_EQ(event.parameters.size(), 2u);
    EXPECT_EQ(event.parameters[0].name, "name");
    EXPECT_EQ(std::get<std::string>(event.parameters[0].value), "ButtonReplay");
    EXPECT_EQ(event.parameters[1].name, "screen_name");
    EXPECT_EQ(std::get<std::string>(event.parameters[1].value), "UI_GAMEPLAY");
}

TEST_F(DataTest, ALoggerWithoutAButtonLogsNothingAndGoesQuietly) {
    engine::GameObject& object = world.CreateObject("Label");
    object.AddComponent<ButtonClickLogger>();
    analytics->events.clear();
    world.Destroy(object);
    // The frame lets the requested destruction happen before the log is checked.
    world.RunFrames(1);
    EXPECT_TRUE(analytics->events.empty());
}
