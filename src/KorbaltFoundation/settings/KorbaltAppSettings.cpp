/*
 * Holds the one process-wide settings object and the data folder, and loads the settings from a
 * JSON file. LoadFile fills a fresh object through KorbaltAppSettingsReader and then assigns it
 * over the current one, even when reading failed. Get returns a reference to that same object, so
 * loading must be over before other threads read it.
 */
#include "KorbaltFoundation/settings/KorbaltAppSettings.h"

#include <fstream>
#include <sstream>

#include "KorbaltFoundation/settings/internal/KorbaltAppSettingsReader.h"
#include "engine/log/Log.h"
#include "engine/storage/DataDir.h"

namespace KorbaltFoundation {
namespace {

KorbaltAppSettings& Current() {
    static KorbaltAppSettings settings;
    return settings;
}

// Kept apart from the settings, so neither a load nor Reset clears the data folder.
std::filesystem::path& DataDirSlot() {
    static std::filesystem::path dir;
    return dir;
}

}  // namespace

bool KorbaltAppSettings::Load(const std::filesystem::path& contentDir) {
    return LoadFile(contentDir / "settings" / kFileName, contentDir);
}

bool KorbaltAppSettings::LoadFile(const std::filesystem::path& file,
                                  const std::filesystem::path& contentDir) {
    KorbaltAppSettings loaded;
    // Set before reading, so relative paths resolve against the right folder even when the file is
    // missing.
    loaded.contentDir_ = contentDir;
    const std::string name = file.string();
    std::ifstream in(file);
    bool ok = false;
    if (!in) {
        engine::Log::Error("App settings " + name +
                           ": cannot be read (missing or unreadable); ads and measurement "
                           "run on their defaults with no keys");
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        ok = KorbaltAppSettingsReader(loaded, name).Read(text.str());
    }
    loaded.LogSecretsPresence(name);
    // Earlier settings are replaced completely: a key absent from the new file returns to its
    // default instead of keeping its last value.
    Current() = std::move(loaded);
    return ok;
}

const KorbaltAppSettings& KorbaltAppSettings::Get() {
    return Current();
}

void KorbaltAppSettings::Reset() {
    Current() = KorbaltAppSettings();
}

void KorbaltAppSettings::SetDataDir(const std::filesystem::path& dataDir) {
    DataDirSlot() = dataDir;
}

std::filesystem::path KorbaltAppSettings::DataDir() {
    return DataDirSlot().empty() ? engine::DataDir::Default() : DataDirSlot();
}

const std::string& KorbaltAppSettings::AdUnitId(Ads::AdFormat format) const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::string kNone;
    auto it = adUnits_.find(format);
    return it == adUnits_.end() ? kNone : it->second;
}

std::filesystem::path KorbaltAppSettings::RemoteConfigFile() const {
    if (!remoteConfigFile_.empty()) {
        std::filesystem::path configured(remoteConfigFile_);
        // With the content folder "content", "settings/rc.json" becomes
        // "content/settings/rc.json". Whether the file exists is not checked here.
        return configured.is_absolute() ? configured : contentDir_ / configured;
    }
    std::filesystem::path local = DataDir() / "remote_config.json";
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as absent.
    if (std::filesystem::exists(local, error)) {
        return local;
    }
    return contentDir_ / "settings" / "remote_config.json";
}

void KorbaltAppSettings::LogSecretsPresence(const std::string& file) const {
    auto state = [](const std::string& secret) { return secret.empty() ? "not set" : "set"; };
    engine::Log::Info("App settings " + file + ": mediation SDK key " + state(mediationSdkKey_) +
                      ", secondary ad SDK key " + state(secondarySdkKey_) + ", attribution developer key " +
                      state(attributionDeveloperKey_));
}

}  // namespace KorbaltFoundation
