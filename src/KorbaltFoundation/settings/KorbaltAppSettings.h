#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "KorbaltFoundation/settings/AdFormat.h"
#include "KorbaltFoundation/settings/LocalAdNetworkConfig.h"

namespace KorbaltFoundation {

// The app settings of the ads and measurement layer, read from
// <content>/settings/app_settings.json at start-up (keys are described in
// content/settings/README.md). No key or identifier lives in code: without
// the file every key is empty and the local ad network runs on its
// defaults. SDK keys and the attribution developer key are secrets: they are
// never logged or shown, only whether they are set.
//
// Loaded on the main thread before any service starts; read-only afterwards,
// so any thread may read it.
class KorbaltAppSettings {
public:
    static constexpr const char* kFileName = "app_settings.json";

    // Reads <contentDir>/settings/app_settings.json. On any problem the
    // file and the reason are logged, every readable value is kept and the
    // rest stays at its default; false when anything was wrong.
    static bool Load(const std::filesystem::path& contentDir);
    static bool LoadFile(const std::filesystem::path& file, const std::filesystem::path& contentDir);
    static const KorbaltAppSettings& Get();
    // Back to the built-in defaults (tests).
    static void Reset();

    // The player's data folder, set by the app at start-up.
    static void SetDataDir(const std::filesystem::path& dataDir);
    static std::filesystem::path DataDir();

    const std::string& MediationSdkKey() const { return mediationSdkKey_; }
    const std::string& SecondarySdkKey() const { return secondarySdkKey_; }
    const std::string& MediationPlatformName() const { return mediationPlatformName_; }
    const std::string& SecondaryPlatformName() const { return secondaryPlatformName_; }
    const std::string& AdUnitId(Ads::AdFormat format) const;
    const std::string& AttributionDeveloperKey() const { return attributionDeveloperKey_; }
    const std::string& PackageIdentifier() const { return packageIdentifier_; }
    const std::string& PrivacyUrl() const { return privacyUrl_; }
    const std::string& TermsUrl() const { return termsUrl_; }
    const Ads::LocalAdNetworkConfig& LocalAdNetwork() const { return localAdNetwork_; }
    // "remote_config_file" (relative to the content folder), else
    // <data-dir>/remote_config.json when present, else
    // <content>/settings/remote_config.json.
    std::filesystem::path RemoteConfigFile() const;

private:
    friend class KorbaltAppSettingsReader;

    void LogSecretsPresence(const std::string& file) const;

    std::filesystem::path contentDir_ = "content";
    std::string mediationSdkKey_;
    std::string secondarySdkKey_;
    std::string mediationPlatformName_ = "LocalMediation";
    std::string secondaryPlatformName_ = "LocalBannerNetwork";
    std::map<Ads::AdFormat, std::string> adUnits_;
    std::string attributionDeveloperKey_;
    std::string packageIdentifier_;
    std::string privacyUrl_;
    std::string termsUrl_;
    std::string remoteConfigFile_;
    Ads::LocalAdNetworkConfig localAdNetwork_;
};

}  // namespace KorbaltFoundation
