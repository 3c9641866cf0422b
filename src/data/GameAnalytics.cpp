/*
 * Turns game happenings into named analytics events and hands them to the app services manager.
 * Small builders pair each parameter name with a value of a settled type, the Log methods list
 * those parameters under an event name, and Send passes the finished list on. User properties skip
 * that path and go to the services directly. Nothing is kept between calls.
 */
#include "data/GameAnalytics.h"

#include <cstdint>

#include "KorbaltFoundation/appservices/AppServicesManager.h"

using KorbaltFoundation::AnalyticsParameter;

namespace {

// The cast settles the number as 64 bits wide before the parameter is built, so levels and hint
// counts travel as one type.
AnalyticsParameter Integer(const char* name, int value) {
    return {name, static_cast<std::int64_t>(value)};
}
AnalyticsParameter Floating(const char* name, float value) {
    return {name, static_cast<double>(value)};
}
// Copies the viewed characters into a string of its own, so the parameter does not lean on the
// caller's buffer.
AnalyticsParameter Text(const char* name, std::string_view value) {
    return {name, std::string(value)};
}
AnalyticsParameter YesNo(const char* name, bool value) {
    return {name, std::string(value ? "True" : "False")};
}

}  // namespace

void GameAnalytics::LogLevelStart(int level, std::string_view from, bool isRestart) {
    Send("level_start", {Integer("level", level), Text("from", from), YesNo("is_restart", isRestart)});
}

// LogLevelEnd(12, true, 30.5f, 1, false) sends level 12, pass "True", duration 30.5, usingHint 1
// and is_restart "False".
void GameAnalytics::LogLevelEnd(int level, bool pass, float duration, int usingHint, bool isRestart) {
    Send("level_end", {Integer("level", level), YesNo("pass", pass), Floating("duration", duration),
                       Integer("usingHint", usingHint), YesNo("is_restart", isRestart)});
}

void GameAnalytics::LogLevelFailed(int level, std::string_view method) {
    Send("level_failed", {Integer("level", level), Text("method", method)});
}

void GameAnalytics::LogUIAppear(std::string_view screenName) {
    Send("ui_appear", {Text("screen_name", screenName)});
}

void GameAnalytics::LogButtonClick(std::string_view buttonName, std::string_view screenName) {
    Send("button_click", {Text("name", buttonName), Text("screen_name", screenName)});
}

void GameAnalytics::LogSpendVirtualCurrency(std::string_view itemName, std::string_view value) {
    Send("spend_virtual_currency", {Text("item_value", itemName), Text("value", value)});
}

void GameAnalytics::LogEarnVirtualCurrency(std::string_view from, std::string_view value) {
    Send("earn_virtual_currency", {Text("from", from), Text("value", value)});
}

// Takes text only, so callers format numbers first: a balance of 250 arrives as "250".
void GameAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (auto* services = KorbaltFoundation::AppServicesManager::Instance()) {
        services->SetServiceProperty(name, value);
    }
}

// Takes the list by value so that it can be moved onward; with no services instance it is dropped
// on return.
void GameAnalytics::Send(const std::string& eventName, std::vector<AnalyticsParameter> parameters) {
    if (auto* services = KorbaltFoundation::AppServicesManager::Instance()) {
        services->LogServiceEvent(eventName, std::move(parameters));
    }
}
