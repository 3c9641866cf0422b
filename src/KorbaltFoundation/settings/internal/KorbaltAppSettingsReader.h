#pragma once

#include <string>

#include "KorbaltFoundation/settings/KorbaltAppSettings.h"

namespace KorbaltFoundation {

// Parses the app settings text into a KorbaltAppSettings, key by key: a
// value of the wrong kind or out of range is reported with the file name and
// the key path and leaves that one setting at its default.
class KorbaltAppSettingsReader {
public:
    KorbaltAppSettingsReader(KorbaltAppSettings& settings, std::string fileName)
        : settings_(settings), fileName_(std::move(fileName)) {}

    // False when anything was wrong (each problem is logged).
    bool Read(const std::string& text);

private:
    KorbaltAppSettings& settings_;
    std::string fileName_;
};

}  // namespace KorbaltFoundation
