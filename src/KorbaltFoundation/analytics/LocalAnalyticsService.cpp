/*
 * Records analytics locally by appending one JSON object per event or user property to a file.
 * Both kinds carry a type, a time in milliseconds and a name, so a reader can tell them apart line
 * by line.
 */
#include "KorbaltFoundation/analytics/LocalAnalyticsService.h"

#include <nlohmann/json.hpp>

#include "KorbaltFoundation/base/KBTClock.h"

namespace KorbaltFoundation {
namespace {

nlohmann::json ParameterJson(const AnalyticsParameter& parameter) {
    // The key tells the kind of value: an integer 3 named "level" becomes
    // {"int":3,"name":"level"}.
    nlohmann::json entry{{"name", parameter.name}};
    if (const auto* integer = std::get_if<std::int64_t>(&parameter.value)) {
        entry["int"] = *integer;
    } else if (const auto* floating = std::get_if<double>(&parameter.value)) {
        entry["double"] = *floating;
    } else {
        entry["text"] = std::get<std::string>(parameter.value);
    }
    return entry;
}

}  // namespace

LocalAnalyticsService::LocalAnalyticsService(const std::filesystem::path& dataDir)
    : file_(dataDir / kFileName) {}

void LocalAnalyticsService::LogEvent(const std::string& name,
                                     const std::vector<AnalyticsParameter>& parameters) {
    // Starts as an explicit array, so an event without parameters writes [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const AnalyticsParameter& parameter : parameters) {
        list.push_back(ParameterJson(parameter));
    }
    nlohmann::json line{
        {"type", "event"}, {"time", KBTClock::NowMilliseconds()}, {"name", name}, {"parameters", list}};
    // Indent -1 keeps the record on one line, with line breaks inside texts escaped, as
    // DumpAnalytics reads by line. Invalid UTF-8 is replaced; the default handler would throw.
    file_.Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    nlohmann::json line{
        {"type", "user_property"}, {"time", KBTClock::NowMilliseconds()}, {"name", name}, {"value", value}};
    file_.Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace KorbaltFoundation
