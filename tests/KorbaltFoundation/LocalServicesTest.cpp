/*
 * Runs the local analytics and attribution services against a temporary data directory and reads
 * their JSON-lines files back to check content and order. Other cases cover the analytics dump,
 * the order in which MMPManager drives an attribution SDK, and the parameters of the will-show
 * events, using the fixture's recording doubles. The last case crashes a child process and
 * inspects the report it leaves in the directory shared with the parent.
 */
#include <gmock/gmock.h>
#include <signal.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "KorbaltFixture.h"
#include "KorbaltFoundation/analytics/DumpAnalytics.h"
#include "KorbaltFoundation/analytics/LocalAnalyticsService.h"
#include "KorbaltFoundation/attribution/internal/LocalAttributionService.h"
#include "KorbaltFoundation/crash/internal/CrashSignalHandler.h"
#include "KorbaltFoundation/measurement/BuiltinAnalytics.h"
#include "engine/log/Log.h"

using namespace KorbaltFoundation;
using ::testing::ElementsAre;

namespace {

// Parses one JSON value per line. A malformed line throws and so fails the test, while a missing
// file gives an empty vector, because the first getline already fails.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class LocalServicesTest : public KorbaltFixture {};

TEST_F(LocalServicesTest, AnalyticsLinesKeepKindsOrderAndTime) {
    LocalAnalyticsService analytics(dataDir_);
    // One parameter of each kind: the integer must come back under "int", the floating-point
    // number under "double" and the string under "text".
    analytics.LogEvent("level_end",
                       {{"level", std::int64_t{12}}, {"duration", 3.5}, {"pass", std::string("True")}});
    analytics.SetUserProperty("coins", "120");

    auto lines = ReadLines(dataDir_ / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["type"], "event");
    EXPECT_EQ(lines[0]["name"], "level_end");
    // The service stamps lines from KBTClock, which the fixture pins to nowMs_, so an exact
    // comparison works.
    EXPECT_EQ(lines[0]["time"], nowMs_.load());
    EXPECT_EQ(lines[0]["parameters"], nlohmann::json::parse(
                                          R"([{"name":"level","int":12},{"name":"duration","double":3.5},
                                              {"name":"pass","text":"True"}])"));
    // Comparing the whole object also catches extra fields; the order of keys does not matter to
    // nlohmann::json.
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"type":"user_property","time":1700000000000,
                                                  "name":"coins","value":"120"})"));
}

TEST_F(LocalServicesTest, DumpPrintsRecordedLinesAndSkipsABrokenOne) {
    {
        // Each service lives in its own scope, as in separate runs of the game. The second one has
        // to append, or "a" would be lost.
        LocalAnalyticsService analytics(dataDir_);
        analytics.LogEvent("a", {});
    }
    std::ofstream(dataDir_ / "analytics.jsonl", std::ios::app) << "{\"type\":\"ev\n";
    {
        LocalAnalyticsService analytics(dataDir_);
        analytics.LogEvent("b", {});
    }
    // Has to exist before the dump runs in order to catch its warning.
    engine::LogCapture log;
    std::ostringstream out;
    EXPECT_EQ(DumpAnalytics(dataDir_, out), 0);
    std::istringstream printed(out.str());
    std::vector<std::string> names;
    // Parsing every printed line also proves that the dump's output is itself valid JSON lines.
    for (std::string line; std::getline(printed, line);) names.push_back(nlohmann::json::parse(line)["name"]);
    EXPECT_THAT(names, ElementsAre("a", "b"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "line 2"));
}

TEST_F(LocalServicesTest, DumpOfAnEmptyDataDirPrintsNothing) {
    std::ostringstream out;
    // The directory does not exist, and that counts as success with no output rather than as an
    // error.
    EXPECT_EQ(DumpAnalytics(dataDir_ / "never-played", out), 0);
    EXPECT_EQ(out.str(), "");
}

TEST_F(LocalServicesTest, AttributionStartsInOrderAndKeepsTheKeyOutOfTheLog) {
    KorbaltAppSettings::Reset();
    // Takes the place of the recording double from SetUp, so this test reads the file and leaves
    // attribution_ alone.
    MMPManager::Install(std::make_unique<LocalAttributionService>(dataDir_));
    MMPManager::Instance()->Initialize();
    MMPManager::Instance()->LogEvent("will_show_rewarded");
    MMPManager::Instance()->LogAdRevenue(
        {"LocalHouseAds", "LocalMediation", 0.02, "USD", {{"quantity", "1"}}});

    auto lines = ReadLines(dataDir_ / "attribution.jsonl");
    std::vector<std::string> types;
    for (const auto& l : lines) types.push_back(l["type"]);
    // Initialize accounts for the first two lines, which puts the logged event at index 2 and the
    // revenue at index 3.
    EXPECT_THAT(types, ElementsAre("purchase_connector", "start", "event", "ad_revenue"));
    EXPECT_EQ(lines[2]["name"], "will_show_rewarded");
    EXPECT_EQ(lines[3]["parameters"]["quantity"], "1");
    EXPECT_DOUBLE_EQ(lines[3]["revenue"].get<double>(), 0.02);
}

TEST_F(LocalServicesTest, MmpInitializeDrivesTheAttributionSdkInOrder) {
    MMPManager::Instance()->Initialize();
    // The double writes "connector:all" only if all three purchase connector options are on, so
    // this checks the options as well as the order.
    EXPECT_THAT(attribution_->Calls(),
                ElementsAre("init::", "connector:all", "build", "observe", "start", "ad_revenue_module"));
}

TEST_F(LocalServicesTest, WillShowEventsCarryTheirParametersInOrder) {
    AppServicesManager::Instance()->Initialize(false);
    Frames(1);
    SetOnline(false);
    BuiltinAnalytics::LogWillShowInterstitialAds(true, false, "none", "level_end",
                                                 {{"level", std::int64_t{4}}});
    BuiltinAnalytics::LogWillShowRewardedAds(true, "LocalHouseAds", "skip");

    // Exactly two events also shows that initializing the services logged none of its own.
    ASSERT_EQ(analytics_->events.size(), 2u);
    // Flattens parameters to "name=value" text. It handles strings and 64-bit integers only;
    // std::get would throw on a double.
    auto texts = [](const RecordingAnalytics::Event& e) {
        std::vector<std::string> out;
        for (const auto& p : e.parameters) {
            out.push_back(p.name + "=" +
                          (std::holds_alternative<std::string>(p.value)
                               ? std::get<std::string>(p.value)
                               : std::to_string(std::get<std::int64_t>(p.value))));
        }
        return out;
    };
    EXPECT_EQ(analytics_->events[0].name, "will_show_interstitial");
    // Booleans travel as the text True or False, has_internet follows SetOnline(false), and the
    // caller's extra parameter comes after the built-in ones.
    EXPECT_THAT(texts(analytics_->events[0]),
                ElementsAre("should_show=True", "has_ads=False", "network=none", "placement=level_end",
                            "has_internet=False", "level=4"));
    EXPECT_EQ(analytics_->events[1].name, "will_show_rewarded");
    EXPECT_THAT(texts(analytics_->events[1]),
                ElementsAre("has_ads=True", "network=LocalHouseAds", "placement=skip", "has_internet=False"));
    // MMPManager was never initialized here, so the list holds the two mirrored events and no
    // start-up calls.
    EXPECT_THAT(attribution_->Calls(),
                ElementsAre("event:will_show_interstitial", "event:will_show_rewarded"));
}

using CrashReportDeathTest = LocalServicesTest;

TEST_F(CrashReportDeathTest, FatalSignalLeavesAReportAndStillKillsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child must see this test's data dir
    const std::filesystem::path crashes = dataDir_ / "crashes";
    // The statement runs in a forked child, which inherits dataDir_ and installs the handler only
    // for itself. The child must die from the signal: an ordinary exit, even with an error code,
    // would fail the check.
    EXPECT_EXIT(
        {
            CrashSignalHandler::Install(crashes);
            raise(SIGABRT);
        },
        ::testing::KilledBySignal(SIGABRT), "");
    ASSERT_TRUE(std::filesystem::exists(crashes));
    // The empty braces make the end iterator, so this collects every entry of the directory.
    std::vector<std::filesystem::path> reports(std::filesystem::directory_iterator(crashes), {});
    ASSERT_EQ(reports.size(), 1u);
    auto report = ReadLines(reports[0]);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0]["name"], "SIGABRT");
    EXPECT_EQ(report[0]["signal"], SIGABRT);
    // Install ran in the child's copy of memory, so the parent's state must be unchanged.
    EXPECT_FALSE(CrashSignalHandler::Installed()) << "the parent process keeps its own handlers";
}

}  // namespace
