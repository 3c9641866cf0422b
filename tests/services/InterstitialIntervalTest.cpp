/*
 * Feeds remote config values of several types through the app services and checks the number of
 * seconds the interstitial controller makes of each, together with what it logs. The fixture
 * installs the analytics recorder in the world before a test and shuts the app services down after
 * it. One controller serves the whole table, so the interval has to follow the config that was
 * installed last.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "KorbaltFoundation/appservices/AppServicesManager.h"
#include "data/AnalyticsRecorder.h"
#include "data/RemoteConfigManager.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "services/ads/ShowInterstitialController.h"

using KorbaltFoundation::RemoteConfigValue;

namespace {

class InterstitialIntervalTest : public testing::Test {
protected:
    void SetUp() override { AnalyticsRecorder::Install(world); }
    void TearDown() override { KorbaltFoundation::AppServicesManager::Shutdown(); }

    engine::World world;
};

}  // namespace

// The remote value is whatever the service sends: a text, a "never" far beyond
// an int, a negative number. Each becomes a usable whole number of seconds.
TEST_F(InterstitialIntervalTest, AnyRemoteValueBecomesAUsableWholeNumberOfSeconds) {
    // 12.9 is cut to 12, not rounded to 13. The text "45" is not parsed as a number, so it ends at
    // the default 10 just like "often", and 1e10 is held at INT_MAX.
    const struct {
        RemoteConfigValue remote;
        int seconds;
        const char* logged;  // "" when the value is fine as it is
    } cases[] = {
        {RemoteConfigValue(30), 30, ""},
        {RemoteConfigValue(12.9), 12, ""},
        {RemoteConfigValue("often"), 10,
         "\"interstitial_show_interval\" is \"often\", not a number; the default 10 is kept"},
        {RemoteConfigValue("45"), 10, "not a number"},
        {RemoteConfigValue(true), 10, "not a number"},
        {RemoteConfigValue(1e10), INT_MAX, "outside 0..2147483647"},
        {RemoteConfigValue(-5), 0, "outside 0..2147483647"},
    };
    auto& controller = world.CreateObject("Ads").AddComponent<ShowInterstitialController>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remote.AsString());
        KorbaltFoundation::AppServicesManager::Instance()->InitializeRemoteConfig(
            {{std::string(RemoteConfigManager::INTERSTITIAL_SHOW_INTERVAL), c.remote}});
        // Capture starts after the config is in place, so only what reading the interval logs is
        // counted.
        engine::LogCapture log;
        EXPECT_EQ(controller.MinShowIntervalInSeconds(), c.seconds);
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged));
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}
