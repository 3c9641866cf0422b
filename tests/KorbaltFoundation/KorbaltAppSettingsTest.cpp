/*
 * Loads app_settings.json from a temporary directory and checks the values, the return value of
 * Load and the log lines it writes. Load reads the file into static settings, which the tests then
 * query through Get. Errors make Load return false but cost only the bad value, while unknown keys
 * merely cause a warning. The loaded settings outlive a test, so teardown resets them and removes
 * the directory.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "KorbaltFoundation/settings/KorbaltAppSettings.h"
#include "engine/log/Log.h"

using KorbaltFoundation::KorbaltAppSettings;
using KorbaltFoundation::Ads::AdFormat;

namespace {

// Used for all three key fields, so that one search of the log finds a leak of any of them.
constexpr const char* kSecret = "sekrit-key-123";

class AppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        dir_ = std::filesystem::temp_directory_path() / ("looline-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "settings");
    }
    void TearDown() override {
        KorbaltAppSettings::Reset();
        std::filesystem::remove_all(dir_);
    }
    bool LoadText(const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it.
        std::ofstream(File()) << text;
        return KorbaltAppSettings::Load(dir_);
    }
    std::filesystem::path File() const { return dir_ / "settings" / "app_settings.json"; }
    const KorbaltAppSettings& S() const { return KorbaltAppSettings::Get(); }

    std::filesystem::path dir_;
};

TEST_F(AppSettingsTest, ShippedFileLoadsWithoutComplaint) {
    // The capture has to exist before Load runs, because the checks below depend on what Load
    // logs.
    engine::LogCapture log;
    ASSERT_TRUE(KorbaltAppSettings::Load(LOOLINE_CONTENT_DIR));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, ""));
    // Goes through the full format list, so a format added there without an ad unit in the shipped
    // file fails here.
    for (AdFormat format : KorbaltFoundation::Ads::kAllAdFormats) {
        EXPECT_FALSE(S().AdUnitId(format).empty()) << KorbaltFoundation::Ads::AdFormatKey(format);
    }
    EXPECT_FALSE(S().PrivacyUrl().empty());
    EXPECT_FALSE(S().TermsUrl().empty());
    EXPECT_FALSE(S().MediationSdkKey().empty());
    EXPECT_FALSE(S().AttributionDeveloperKey().empty());
}

TEST_F(AppSettingsTest, EveryKeyIsReadAndSecretsAreNeverLogged) {
    engine::LogCapture log;
    // The raw string is split to insert the key. Wrapping the first piece in std::string is what
    // allows the + operators, since two character pointers cannot be added.
    ASSERT_TRUE(LoadText(std::string(R"({
        "mediation": {"platform_name": "M", "sdk_key": ")") +
                         kSecret + R"("},
        "secondary_ads": {"platform_name": "S", "sdk_key": ")" +
                         kSecret + R"("},
        "ad_units": {"banner": "b", "mrec": "m", "interstitial": "i", "rewarded": "r",
                     "rewarded_interstitial": "ri", "app_open": "ao", "collapsible_banner": "cb"},
        "attribution": {"developer_key": ")" +
                         kSecret + R"(", "package_identifier": "com.example.looline"},
        "links": {"privacy_url": "https://p.example", "terms_url": "https://t.example"},
        "remote_config_file": "settings/rc.json",
        "local_ad_network": {"network_name": "N", "fill_delay_seconds": 2.5, "fill_rate": 0.5,
            "fail_load": true, "fail_display": true, "interstitial_close_countdown_seconds": 4,
            "rewarded_watch_seconds": 9, "consent_form_required": true, "random_seed": 3,
            "revenue_per_impression": {"interstitial": 0.03}}
    })"));
    EXPECT_EQ(S().MediationSdkKey(), kSecret);
    EXPECT_EQ(S().MediationPlatformName(), "M");
    EXPECT_EQ(S().SecondaryPlatformName(), "S");
    EXPECT_EQ(S().AdUnitId(AdFormat::RewardedInterstitial), "ri");
    EXPECT_EQ(S().AdUnitId(AdFormat::CollapsibleBanner), "cb");
    EXPECT_EQ(S().PackageIdentifier(), "com.example.looline");
    EXPECT_EQ(S().TermsUrl(), "https://t.example");
    // The file gives a relative path, and it is resolved against the directory passed to Load.
    EXPECT_EQ(S().RemoteConfigFile(), dir_ / "settings/rc.json");
    const auto& n = S().LocalAdNetwork();
    EXPECT_EQ(n.networkName, "N");
    EXPECT_DOUBLE_EQ(n.fillDelaySeconds, 2.5);
    EXPECT_DOUBLE_EQ(n.fillRate, 0.5);
    EXPECT_TRUE(n.failLoad && n.failDisplay && n.consentFormRequired);
    EXPECT_DOUBLE_EQ(n.interstitialCloseCountdownSeconds, 4);
    EXPECT_DOUBLE_EQ(n.rewardedWatchSeconds, 9);
    EXPECT_EQ(n.randomSeed, 3u);
    EXPECT_DOUBLE_EQ(n.RevenueFor(AdFormat::Interstitial), 0.03);
    EXPECT_GT(n.RevenueFor(AdFormat::Banner), 0.0) << "unlisted formats keep their default revenue";

    // Proves that the key was mentioned in the log at all, so the search below cannot pass merely
    // because nothing was written about it.
    EXPECT_TRUE(log.Contains("mediation SDK key set"));
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
    }
}

struct BadSettings {
    const char* name;
    const char* text;  // null: no file
    const char* reason;
};

class BadSettingsTest : public AppSettingsTest, public ::testing::WithParamInterface<BadSettings> {};

TEST_P(BadSettingsTest, ErrorNamesTheFileAndGoodValuesStay) {
    engine::LogCapture log;
    // SetUp creates the settings directory but no file, so loading without writing first gives the
    // missing-file case.
    bool ok = GetParam().text ? LoadText(GetParam().text) : KorbaltAppSettings::Load(dir_);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, File().string()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().reason));
    // Some rows put a bad value in fill_rate itself and others never reach it; either way it must
    // still be 1.0.
    EXPECT_DOUBLE_EQ(S().LocalAdNetwork().fillRate, 1.0) << "the bad value keeps its default";
}

// The rows cover two stages. Parse errors give a path with slashes, such as /ad_units/banner,
// while errors about a well-formed value give a dotted name. 1e400 fails in the first stage
// because no double can hold it, but 1e300 is a valid double and is only stopped by the limit of
// 86400 seconds, one day. The seed must fit 32 unsigned bits, so 1e10 exceeds the maximum of
// 4294967295, and a negative number gets its own message.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSettingsTest,
    ::testing::Values(
        BadSettings{"Missing", nullptr, "cannot be read"},
        BadSettings{"Truncated", R"({"ad_units": {"banner": "b")", "/ad_units/banner: not valid JSON"},
        BadSettings{"NotAnObject", R"(["banner"])", "/: not a JSON object"},
        BadSettings{"NumberBeyondADouble", R"({"local_ad_network": {"fill_rate": 1e400}})",
                    "/local_ad_network/fill_rate: number out of range"},
        BadSettings{"NestedTooDeep",
                    "{\"links\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
                    "nested deeper than 64 levels"},
        BadSettings{"SeedBeyondThirtyTwoBits", R"({"local_ad_network": {"random_seed": 1e10}})",
                    "\"local_ad_network.random_seed\" must lie in 0..4294967295"},
        BadSettings{"NegativeSeed", R"({"local_ad_network": {"random_seed": -1}})",
                    "\"local_ad_network.random_seed\" must not be negative"},
        BadSettings{"DelayBeyondADay", R"({"local_ad_network": {"fill_delay_seconds": 1e300}})",
                    "\"local_ad_network.fill_delay_seconds\" must lie in 0..86400"},
        BadSettings{"MistypedNumber", R"({"local_ad_network": {"fill_rate": "full"}})",
                    "\"local_ad_network.fill_rate\" must be a number"},
        BadSettings{"OutOfRange", R"({"local_ad_network": {"fill_rate": 1.5}})", "must lie in 0..1"},
        BadSettings{"MistypedSection", R"({"links": "https://x"})", "\"links\" must be an object"}),
    [](const auto& info) { return std::string(info.param.name); });

// A false result means that something was wrong, not that nothing was loaded. The delay of -1
// falls back to 1.0 while its neighbour fill_rate still becomes 0.25, and the mistyped banner id
// stays empty while mrec is read.
TEST_F(AppSettingsTest, OneBadValueLosesNothingElse) {
    engine::LogCapture log;
    EXPECT_FALSE(LoadText(R"({"ad_units": {"banner": 5, "mrec": "m"}, "links": {"terms_url": "t"},
                             "local_ad_network": {"fill_delay_seconds": -1, "fill_rate": 0.25}})"));
    EXPECT_EQ(S().AdUnitId(AdFormat::Banner), "");
    EXPECT_EQ(S().AdUnitId(AdFormat::Mrec), "m");
    EXPECT_EQ(S().TermsUrl(), "t");
    EXPECT_DOUBLE_EQ(S().LocalAdNetwork().fillDelaySeconds, 1.0);
    EXPECT_DOUBLE_EQ(S().LocalAdNetwork().fillRate, 0.25);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"ad_units.banner\" must be a text"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "\"local_ad_network.fill_delay_seconds\" must not be negative"));
}

TEST_F(AppSettingsTest, UnknownKeysAreWarnedAboutAndIgnored) {
    engine::LogCapture log;
    // Load still returns true, because an unknown key is a warning and not an error. A nested key
    // is named with its section, a top-level one alone.
    EXPECT_TRUE(LoadText(R"({"ad_units": {"banner": "b", "popunder": "x"}, "colour": "red"})"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown key \"ad_units.popunder\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown key \"colour\""));
    EXPECT_EQ(S().AdUnitId(AdFormat::Banner), "b");
}

TEST_F(AppSettingsTest, RemoteConfigFilePrefersTheDataDirCopy) {
    // An empty object is valid, so the remote config path takes its default name under the loaded
    // directory.
    LoadText("{}");
    KorbaltAppSettings::SetDataDir(dir_ / "data");
    // The data directory does not exist yet, so the copy beside the settings is used.
    EXPECT_EQ(S().RemoteConfigFile(), dir_ / "settings" / "remote_config.json");
    std::filesystem::create_directories(dir_ / "data");
    std::ofstream(dir_ / "data" / "remote_config.json") << "{}";
    // The same call now gives the other path without a new Load, so the choice depends on whether
    // the file exists at the time of the call.
    EXPECT_EQ(S().RemoteConfigFile(), dir_ / "data" / "remote_config.json");
    // The data directory is static too, and teardown is about to delete the one set above.
    KorbaltAppSettings::SetDataDir({});
}

}  // namespace
