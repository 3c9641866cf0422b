/*
 * Stands in for the analytics service and stores each call in public vectors that tests read
 * directly. It has no lock, so calls and reads must not overlap across threads.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "KorbaltFoundation/analytics/IAnalyticsService.h"

// Keeps what the game sent to analytics, in order.
class RecordingAnalytics : public KorbaltFoundation::IAnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<KorbaltFoundation::AnalyticsParameter> parameters;
    };

    void LogEvent(const std::string& name,
                  const std::vector<KorbaltFoundation::AnalyticsParameter>& parameters) override {
        events.push_back({name, parameters});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        properties.emplace_back(name, value);
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const Event& e : events) names.push_back(e.name);
        return names;
    }
    // Returns the first match, or null if there is none. The pointer leads into events, so a later
    // LogEvent may invalidate it.
    const Event* Find(const std::string& name) const {
        for (const Event& e : events) {
            if (e.name == name)
                return &e;
        }
        return nullptr;
    }

    std::vector<Event> events;
    // A list and not a map, so repeated settings of one property all stay visible in order.
    std::vector<std::pair<std::string, std::string>> properties;
};
