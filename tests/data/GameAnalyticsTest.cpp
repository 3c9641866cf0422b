/*
 * Checks which events GameAnalytics sends for its calls and which interval RemoteConfigManager
 * gives. The fixture's recorder collects the events, and they are compared by position with the
 * calls, including the order and the kind of each parameter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>

#include "DataTestFixture.h"
#include "data/GameAnalytics.h"
#include "data/RemoteConfigManager.h"

using KorbaltFoundation::AnalyticsParameter;
using Value = std::variant<std::int64_t, double, std::string>;

namespace {

void ExpectParameters(const AnalyticsRecorder::Event& event,
                      const std::vector<std::pair<std::string, Value>>& expected) {
    // Guards the indexing below. A fatal failure here leaves only this helper, and the calling
    // test goes on with its next event.
    ASSERT_EQ(event.parameters.size(), expected.size()) << event.name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(event.parameters[i].name, expected[i].first) << event.name << " #" << i;
        // Two variants are equal only if they hold the same alternative, so a number sent as text
        // or as another numeric kind fails even when it reads the same.
        EXPECT_EQ(event.parameters[i].value, expected[i].second) << event.name << " " << expected[i].first;
    }
}

}  // namespace

TEST_F(DataTest, EventsCarryTheirParametersInOrderAndKind) {
    GameAnalytics::LogLevelStart(4, "worldmap", true);
    GameAnalytics::LogLevelEnd(4, false, 12.5f, 2, false);
    GameAnalytics::LogLevelFailed(12, "TimeUp");
    GameAnalytics::LogUIAppear("PopupWin(Clone)");
    GameAnalytics::LogButtonClick("BtnPlay", "UI_GAMEHOME");
    GameAnalytics::LogSpendVirtualCurrency("Toilet", "skin_Toilet5");
    GameAnalytics::LogEarnVirtualCurrency("PopupShop", "50");

    const auto& e = analytics->events;
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0].name, "level_start");
    // Levels are sent as integers, while flags go out as the texts True and False.
    ExpectParameters(e[0], {{"level", std::int64_t{4}}, {"from", "worldmap"}, {"is_restart", "True"}});
    EXPECT_EQ(e[1].name, "level_end");
    // 12.5 is exact in both float and double, so the duration survives the widening; a value such
    // as 0.1f would not compare equal to 0.1.
    ExpectParameters(e[1], {{"level", std::int64_t{4}},
                            {"pass", "False"},
                            {"duration", 12.5},
                            {"usingHint", std::int64_t{2}},
                            {"is_restart", "False"}});
    EXPECT_EQ(e[2].name, "level_failed");
    ExpectParameters(e[2], {{"level", std::int64_t{12}}, {"method", "TimeUp"}});
    EXPECT_EQ(e[3].name, "ui_appear");
    ExpectParameters(e[3], {{"screen_name", "PopupWin(Clone)"}});
    EXPECT_EQ(e[4].name, "button_click");
    ExpectParameters(e[4], {{"name", "BtnPlay"}, {"screen_name", "UI_GAMEHOME"}});
    EXPECT_EQ(e[5].name, "spend_virtual_currency");
    ExpectParameters(e[5], {{"item_value", "Toilet"}, {"value", "skin_Toilet5"}});
    EXPECT_EQ(e[6].name, "earn_virtual_currency");
    ExpectParameters(e[6], {{"from", "PopupShop"}, {"value", "50"}});
}

TEST_F(DataTest, InterstitialIntervalIsTenUntilFetched) {
    EXPECT_DOUBLE_EQ(RemoteConfigManager::InterstitialShowInterval(), 10.0);
    // Init registers the one default but must leave the interval at 10.
    RemoteConfigManager::Init();
    EXPECT_DOUBLE_EQ(RemoteConfigManager::InterstitialShowInterval(), 10.0);
    EXPECT_EQ(RemoteConfigManager::Defaults().size(), 1u);
    EXPECT_EQ(RemoteConfigManager::Defaults().begin()->first, "interstitial_show_interval");
}
