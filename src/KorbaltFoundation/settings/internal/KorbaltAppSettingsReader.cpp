/*
 * Turns the settings text into fields of KorbaltAppSettings by means of a table. Read builds a
 * list of sections whose Leaf entries pair a key with a pointer to its target; ReadSection looks
 * each JSON key up in such a list, and Assign checks type and range before it writes. A rejected
 * value leaves its target alone and is recorded in the shared Reporter, so the rest is still read
 * and Read returns false at the end. Text that is no JSON object ends the reading at once.
 */
#include "KorbaltFoundation/settings/internal/KorbaltAppSettingsReader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/json/JsonReader.h"
#include "engine/log/Log.h"

namespace KorbaltFoundation {
namespace {

using nlohmann::json;

// Also the mark for having no upper limit: Assign compares with this exact value to choose its
// message.
constexpr double kUnbounded = std::numeric_limits<double>::max();
// A day: any wait of the local ad network beyond it is a typo, and every
// wait must convert to clock ticks without overflowing.
constexpr double kMaxSeconds = 86400.0;
// 4294967295 has an exact double, and this limit keeps the final cast to uint32_t in range.
constexpr double kMaxSeed = std::numeric_limits<std::uint32_t>::max();

// One settable value of a section: exactly one target is set.
struct Leaf {
    std::string key;
    std::string* text = nullptr;
    double* number = nullptr;
    bool* flag = nullptr;
    double minimum = 0.0;
    double maximum = kUnbounded;
};

Leaf Text(std::string key, std::string& target) {
    return {std::move(key), &target, nullptr, nullptr};
}
Leaf Flag(std::string key, bool& target) {
    return {std::move(key), nullptr, nullptr, &target};
}
Leaf Number(std::string key, double& target, double maximum = kUnbounded) {
    return {std::move(key), nullptr, &target, nullptr, 0.0, maximum};
}

class Reporter {
public:
    explicit Reporter(const std::string& file) : file_(file) {}
    void Error(const std::string& path, const std::string& what) {
        ok_ = false;
        engine::Log::Error("App settings " + file_ + ": \"" + path + "\" " + what + "; its default is kept");
    }
    // Leaves ok_ as it is: extra keys alone do not make the load fail.
    void Unknown(const std::string& path) {
        engine::Log::Warning("App settings " + file_ + ": unknown key \"" + path + "\" is ignored");
    }
    bool Ok() const { return ok_; }

private:
    // A reference, so the name passed in must outlive the reporter.
    const std::string& file_;
    bool ok_ = true;
};

// 1 as "1", 86400 as "86400": limits are whole numbers.
std::string Plain(double limit) {
    // The cast is defined only for limits that fit long long; Assign does not pass kUnbounded
    // here.
    return std::to_string(static_cast<long long>(limit));
}

void Assign(const Leaf& leaf, const json& value, const std::string& path, Reporter& report) {
    if (leaf.text) {
        // The JSON library throws when get meets another type, so each branch tests the type
        // first.
        if (!value.is_string()) {
            return report.Error(path, "must be a text");
        }
        *leaf.text = value.get<std::string>();
    } else if (leaf.flag) {
        if (!value.is_boolean()) {
            return report.Error(path, "must be true or false");
        }
        *leaf.flag = value.get<bool>();
    } else if (leaf.number) {
        if (!value.is_number()) {
            return report.Error(path, "must be a number");
        }
        const double number = value.get<double>();
        if (number < leaf.minimum || number > leaf.maximum) {
            // A fill_rate of -0.5 gives "must lie in 0..1", a fill_delay_seconds of -2 gives "must
            // not be negative", and one of 90000 gives "must lie in 0..86400". Both limits
            // themselves are accepted.
            return report.Error(path,
                                leaf.maximum == kUnbounded || (number < leaf.minimum && leaf.maximum > 1.0)
                                    ? std::string("must not be negative")
                                    : "must lie in 0.." + Plain(leaf.maximum));
        }
        *leaf.number = number;
    }
}

void ReadSection(const json& object, const std::string& prefix, const std::vector<Leaf>& leaves,
                 Reporter& report) {
    if (!object.is_object()) {
        return report.Error(prefix, "must be an object");
    }
    // clang 14 cannot capture a structured binding in a lambda: plain names.
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        const json& value = item.value();
        // The full path goes to the log: "sdk_key" inside "mediation" becomes "mediation.sdk_key".
        const std::string path = prefix.empty() ? key : prefix + "." + key;
        auto leaf = std::find_if(leaves.begin(), leaves.end(), [&](const Leaf& l) { return l.key == key; });
        if (leaf == leaves.end()) {
            report.Unknown(path);
        } else {
            Assign(*leaf, value, path, report);
        }
    }
}

}  // namespace

bool KorbaltAppSettingsReader::Read(const std::string& text) {
    Reporter report(fileName_);
    json document;
    const engine::JsonReader::Error error = engine::JsonReader::Parse(text, document);
    // Without an object there are no keys to look up, so this returns before any target is
    // touched.
    if (error || !document.is_object()) {
        engine::Log::Error("App settings " + fileName_ + ": " +
                           (error ? error.Text() : std::string("/: not a JSON object")) +
                           "; every setting keeps its default");
        return false;
    }
    KorbaltAppSettings& s = settings_;
    Ads::LocalAdNetworkConfig& network = s.localAdNetwork_;
    // Leaf has no integer target, so the seed is read through a double. It starts at the present
    // value, which is written back unchanged when the key is absent.
    double seed = network.randomSeed;

    std::vector<Leaf> units;
    std::vector<Leaf> revenue;
    for (Ads::AdFormat format : Ads::kAllAdFormats) {
        // operator[] creates a missing entry, and std::map does not move its elements, so the
        // pointers stay valid while later formats are inserted.
        units.push_back(Text(std::string(Ads::AdFormatKey(format)), s.adUnits_[format]));
        revenue.push_back(
            Number(std::string(Ads::AdFormatKey(format)), network.revenuePerImpression[format]));
    }
    const std::vector<std::pair<std::string, std::vector<Leaf>>> sections{
        {"mediation", {Text("platform_name", s.mediationPlatformName_), Text("sdk_key", s.mediationSdkKey_)}},
        {"secondary_ads",
         {Text("platform_name", s.secondaryPlatformName_), Text("sdk_key", s.secondarySdkKey_)}},
        {"ad_units", units},
        {"attribution",
         {Text("developer_key", s.attributionDeveloperKey_),
          Text("package_identifier", s.packageIdentifier_)}},
        {"links", {Text("privacy_url", s.privacyUrl_), Text("terms_url", s.termsUrl_)}},
        {"local_ad_network",
         {Text("network_name", network.networkName),
          Number("fill_delay_seconds", network.fillDelaySeconds, kMaxSeconds),
          Number("fill_rate", network.fillRate, 1.0), Flag("fail_load", network.failLoad),
          Flag("fail_display", network.failDisplay),
          Number("interstitial_close_countdown_seconds", network.interstitialCloseCountdownSeconds,
                 kMaxSeconds),
          Number("rewarded_watch_seconds", network.rewardedWatchSeconds, kMaxSeconds),
          Flag("consent_form_required", network.consentFormRequired), Number("random_seed", seed, kMaxSeed)}},
        {"local_ad_network.revenue_per_impression", revenue},
    };

    for (const auto& item : document.items()) {
        const std::string& key = item.key();
        const json& value = item.value();
        // A plain text at the top level, not a section with keys of its own.
        if (key == "remote_config_file") {
            Assign(Text(key, s.remoteConfigFile_), value, key, report);
            continue;
        }
        auto section =
            std::find_if(sections.begin(), sections.end(), [&](const auto& e) { return e.first == key; });
        if (section == sections.end()) {
            report.Unknown(key);
            continue;
        }
        // A copy, because the nested object is cut out of it below.
        json body = value;
        if (key == "local_ad_network" && body.is_object() && body.contains("revenue_per_impression")) {
            // The nested object has its own leaves. Given a fill_rate of 0.5 and a nested banner
            // value of 0.001, this call stores the 0.001 for Banner and the ReadSection after the
            // block stores the 0.5.
            ReadSection(body["revenue_per_impression"], "local_ad_network.revenue_per_impression", revenue,
                        report);
            // Left in place, it would be reported as an unknown key of local_ad_network.
            body.erase("revenue_per_impression");
        }
        ReadSection(body, key, section->second, report);
    }
    // Assign has kept the seed within 0..4294967295; a fraction is cut, so 7.9 becomes 7.
    network.randomSeed = static_cast<std::uint32_t>(seed);
    return report.Ok();
}

}  // namespace KorbaltFoundation
