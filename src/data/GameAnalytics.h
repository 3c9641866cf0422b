#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "KorbaltFoundation/analytics/AnalyticsParameter.h"

// The game's analytics events, one operation each. Parameters go out in the
// order listed; yes/no values travel as the texts "True" and "False".
// Fire and forget: without the app services nothing is sent.
class GameAnalytics {
public:
    GameAnalytics() = delete;

    static void LogLevelStart(int level, std::string_view from, bool isRestart);
    static void LogLevelEnd(int level, bool pass, float duration, int usingHint, bool isRestart);
    static void LogLevelFailed(int level, std::string_view method);
    static void LogUIAppear(std::string_view screenName);
    static void LogButtonClick(std::string_view buttonName, std::string_view screenName);
    static void LogSpendVirtualCurrency(std::string_view itemName, std::string_view value);
    static void LogEarnVirtualCurrency(std::string_view from, std::string_view value);

    // The user properties "coins" and "level" of the player data store.
    static void SetUserProperty(const std::string& name, const std::string& value);

private:
    static void Send(const std::string& eventName,
                     std::vector<KorbaltFoundation::AnalyticsParameter> parameters);
};
