/*
 * Drives AppServicesManager through its start-up and its remote config, using a recording
 * analytics backend and a config file written by the test. Events and properties sent early are
 * held until a frame completes the dependency check, then delivered. Remote values come from
 * defaults until the file has been fetched, and a bad file or value leaves the defaults in force.
 * The fetch finishes at no fixed moment, so those tests poll, sleeping briefly and advancing a
 * frame each round. The last test checks number conversion alone, without the fixture.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>

#include "KorbaltFixture.h"
#include "engine/log/Log.h"

using KorbaltFoundation::AppServicesManager;
using KorbaltFoundation::RemoteConfigDefaults;

namespace {

class AppServicesTest : public KorbaltFixture {
protected:
    AppServicesManager& Services() { return *AppServicesManager::Instance(); }
};

// Events and properties are sent alternately but recorded in two lists, so the order is checked
// within each list, not between them.
TEST_F(AppServicesTest, EventsAndPropertiesSentBeforeInitialisationArriveInOrderAfterIt) {
    Services().LogServiceEvent("first", {{"level", std::int64_t{3}}});
    Services().SetServiceProperty("coins", "10");
    Services().LogServiceEvent("second", {});
    Services().SetServiceProperty("level", "4");
    EXPECT_TRUE(analytics_->events.empty());

    Services().Initialize(true);
    EXPECT_TRUE(analytics_->events.empty()) << "the dependency check completes on a later frame";
    Frames(1);

    EXPECT_TRUE(Services().IsInitialized());
    EXPECT_EQ(analytics_->EventNames(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(std::get<std::int64_t>(analytics_->events[0].parameters[0].value), 3);
    EXPECT_EQ(analytics_->properties,
              (std::vector<std::pair<std::string, std::string>>{{"coins", "10"}, {"level", "4"}}));

    Services().LogServiceEvent("third", {});
    EXPECT_EQ(analytics_->events.back().name, "third") << "once initialised, events go out at once";
}

TEST_F(AppServicesTest, UnavailableDependenciesAreLoggedAndKeepTheQueue) {
    KorbaltFoundation::AppServicesBackend backend;
    auto analytics = std::make_unique<RecordingAnalytics>();
    // The raw pointer is taken before ownership moves into the backend, because the test still has
    // to read the recorder after Install.
    RecordingAnalytics* recorded = analytics.get();
    backend.analytics = std::move(analytics);
    // Answers at once, inside the call, so the failure is already known when the single frame
    // below has run.
    backend.checkDependencies = [](auto done) {
        done(KorbaltFoundation::DependencyStatus::UnavailableMissing);
    };
    AppServicesManager::Install(std::move(backend));
    engine::LogCapture log;

    Services().LogServiceEvent("kept", {});
    Services().Initialize(false);
    Frames(1);

    EXPECT_FALSE(Services().IsInitialized());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UnavailableMissing"));
    EXPECT_TRUE(recorded->events.empty());
}

// Every expectation is a double, so flags are compared as 1 for true and 0 for false.
struct RemoteCase {
    const char* name;
    const char* key;
    double beforeFetch;
    double afterFetch;
};

class RemoteValueTest : public AppServicesTest, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteValueTest, DefaultsUntilFetchedThenTheFileValue) {
    const RemoteCase& c = GetParam();
    WriteFile(RemoteConfigFile(), R"({"interstitial_show_interval": 25.7, "mrec_enabled": false})");
    // Only the interval is passed in. The mrec and collapsible defaults in the table are added by
    // InitializeRemoteConfig itself, and all of them must be readable before Initialize.
    Services().InitializeRemoteConfig({{"interstitial_show_interval", 10}});
    EXPECT_DOUBLE_EQ(Services().GetRCDoubleValue(c.key), c.beforeFetch) << "before initialisation";

    Services().Initialize(false);
    Frames(1);
    EXPECT_TRUE(Services().IsRemoteConfigReady());
    // Each round gives the fetch 5 ms of real time and one frame. After 20 rounds, about 100 ms of
    // sleeping, the loop gives up and the ASSERT below reports it.
    for (int i = 0; i < 20 && !Services().IsRemoteConfigFetched(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frames(1);
    }
    ASSERT_TRUE(Services().IsRemoteConfigFetched());
    EXPECT_DOUBLE_EQ(Services().GetRCDoubleValue(c.key), c.afterFetch);
}

// The file overrides only the keys it holds: the interval goes from 10 to 25.7 and mrec_enabled
// from 1 to 0. The collapsible keys are not in it and stay 1, while a key known to neither side
// reads as 0 without failing.
INSTANTIATE_TEST_SUITE_P(
    Keys, RemoteValueTest,
    ::testing::Values(RemoteCase{"IntervalFromCallerThenFile", "interstitial_show_interval", 10, 25.7},
                      RemoteCase{"AddedMrecKey", "mrec_enabled", 1, 0},
                      RemoteCase{"AddedCollapsibleKey", "collapsible_banner_enabled", 1, 1},
                      RemoteCase{"AddedFallbackKey", "collapsible_banner_fallback_enabled", 1, 1},
                      RemoteCase{"UnknownKeyIsZero", "no_such_key", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Initialize is not called, so every read is served from the defaults. The integer 10 also reads
// as the text "10", and the text "abc" reads as false because it names no boolean.
TEST_F(AppServicesTest, TypedReadsConvertTheDefault) {
    Services().InitializeRemoteConfig({{"interstitial_show_interval", 10}, {"label", "abc"}});
    EXPECT_EQ(Services().GetRCLongValue("interstitial_show_interval"), 10);
    EXPECT_EQ(Services().GetRCStringValue("interstitial_show_interval"), "10");
    EXPECT_TRUE(Services().GetRCBoolValue("mrec_enabled"));
    EXPECT_EQ(Services().GetRCStringValue("label"), "abc");
    EXPECT_FALSE(Services().GetRCBoolValue("label"));
    EXPECT_FALSE(Services().HasRCValue("missing"));
}

TEST_F(AppServicesTest, FetchLogsTheReadyLineWithTheFetchTime) {
    WriteFile(RemoteConfigFile(), R"({"interstitial_show_interval": 12})");
    engine::LogCapture log;
    Services().Initialize(false);
    // Here the defaults arrive after Initialize, the reverse of RemoteValueTest. The fetch has to
    // start in either order.
    Services().InitializeRemoteConfig({{"interstitial_show_interval", 10}});
    for (int i = 0; i < 40 && !Services().IsRemoteConfigFetched(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frames(1);
    }
    ASSERT_TRUE(Services().IsRemoteConfigFetched());
    const auto line = std::find_if(log.Lines().begin(), log.Lines().end(), [](const engine::LogLine& l) {
        return l.text.starts_with("Remote data loaded and ready for use. Last fetch time ");
    });
    ASSERT_NE(line, log.Lines().end());
    // MatchesRegex must cover the whole line, hence the leading wildcard and the final full stop.
    // Only the shape of the time is checked, such as 12:34:56 for the eight digits and colons, so
    // the test does not depend on the clock.
    EXPECT_THAT(line->text, ::testing::MatchesRegex(".*time [0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}\\."));
}

struct BadRemoteFile {
    const char* name;
    const char* text;  // null: no file at all
    const char* logged;
};

class BadRemoteConfigTest : public AppServicesTest, public ::testing::WithParamInterface<BadRemoteFile> {};

TEST_P(BadRemoteConfigTest, ErrorNamesTheFileAndTheDefaultsStay) {
    if (GetParam().text) {
        WriteFile(RemoteConfigFile(), GetParam().text);
    }
    engine::LogCapture log;
    Services().Initialize(false);
    Services().InitializeRemoteConfig({{"interstitial_show_interval", 10}});
    // A failed fetch never sets IsRemoteConfigFetched, so the loop waits for the log line about
    // the retrieval instead.
    for (int i = 0; i < 40 && !log.Contains("retrieval"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frames(1);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, RemoteConfigFile().string()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().logged));
    EXPECT_FALSE(Services().IsRemoteConfigFetched());
    EXPECT_DOUBLE_EQ(Services().GetRCDoubleValue("interstitial_show_interval"), 10);
    EXPECT_TRUE(Services().GetRCBoolValue("mrec_enabled"));
}

// The expected texts show how precise the error must be: a parse failure names the path of the key
// where it happened. 1e400 is valid JSON but larger than a double can hold (about 1.8e308), so it
// has its own message.
INSTANTIATE_TEST_SUITE_P(Files, BadRemoteConfigTest,
                         ::testing::Values(BadRemoteFile{"Missing", nullptr, "cannot be read"},
                                           BadRemoteFile{"Truncated", R"({"interstitial_show_interval": )",
                                                         "/interstitial_show_interval: not valid JSON"},
                                           BadRemoteFile{"NumberBeyondADouble",
                                                         R"({"interstitial_show_interval": 1e400})",
                                                         "/interstitial_show_interval: number out of range"},
                                           BadRemoteFile{"NotAnObject", "[1, 2]", "not a JSON object"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike a file that cannot be parsed, a single bad value does not fail the fetch. The array is
// logged by key and mrec_enabled keeps its default of true, while the interval still changes from
// 10 to 30.
TEST_F(AppServicesTest, AValueOfTheWrongKindIsSkippedAndTheRestIsUsed) {
    WriteFile(RemoteConfigFile(), R"({"interstitial_show_interval": 30, "mrec_enabled": [true]})");
    engine::LogCapture log;
    Services().Initialize(false);
    Services().InitializeRemoteConfig({{"interstitial_show_interval", 10}});
    for (int i = 0; i < 40 && !Services().IsRemoteConfigFetched(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frames(1);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"mrec_enabled\""));
    EXPECT_DOUBLE_EQ(Services().GetRCDoubleValue("interstitial_show_interval"), 30);
    EXPECT_TRUE(Services().GetRCBoolValue("mrec_enabled"));
}

}  // namespace

// Casting a double outside the int64 range, or a NaN, is undefined behaviour in C++, so AsLong
// must handle these before it converts. Truncation goes towards zero, which makes -12.9 become -12
// and not -13. Text is read as a number first: "1e300" pins to the maximum, while "often" gives 0.
TEST(RemoteConfigValueTest, AsLongTruncatesAndPinsToTheInt64Range) {
    const struct {
        KorbaltFoundation::RemoteConfigValue value;
        std::int64_t expected;
    } cases[] = {
        {KorbaltFoundation::RemoteConfigValue(12.9), 12},
        {KorbaltFoundation::RemoteConfigValue(-12.9), -12},
        {KorbaltFoundation::RemoteConfigValue(1e30), INT64_MAX},
        {KorbaltFoundation::RemoteConfigValue(-1e30), INT64_MIN},
        {KorbaltFoundation::RemoteConfigValue(std::nan("")), 0},
        {KorbaltFoundation::RemoteConfigValue("1e300"), INT64_MAX},
        {KorbaltFoundation::RemoteConfigValue("often"), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.AsLong(), c.expected) << c.value.AsString();
    }
}
