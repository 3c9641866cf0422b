#pragma once

#include <filesystem>

#include "KorbaltFoundation/crash/ICrashReporter.h"

namespace KorbaltFoundation {

// Crash-report collection on the desktop: switching it on installs the fatal
// signal handler writing into <data-dir>/crashes/.
class LocalCrashReporter : public ICrashReporter {
public:
    explicit LocalCrashReporter(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}
    ~LocalCrashReporter() override;

    void SetCollectionEnabled(bool enabled) override;

private:
    std::filesystem::path dataDir_;
    bool enabled_ = false;
};

}  // namespace KorbaltFoundation
