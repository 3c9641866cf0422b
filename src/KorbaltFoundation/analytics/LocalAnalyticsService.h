#pragma once

#include <filesystem>

#include "KorbaltFoundation/analytics/IAnalyticsService.h"
#include "KorbaltFoundation/base/JsonLinesFile.h"

namespace KorbaltFoundation {

// The desktop analytics service: every event and user property becomes one
// line of <data-dir>/analytics.jsonl, stamped with Unix milliseconds:
//   {"type":"event","time":…,"name":"level_start","parameters":[{"name":"level","int":3},…]}
//   {"type":"user_property","time":…,"name":"coins","value":"120"}
class LocalAnalyticsService : public IAnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit LocalAnalyticsService(const std::filesystem::path& dataDir);

    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

private:
    JsonLinesFile file_;
};

}  // namespace KorbaltFoundation
