/*
 * Test double for the analytics service that stores each event and user property in memory, in the
 * order they arrive. Install hands it to the app services and lets them start up, after which
 * tests read the public vectors through the returned reference.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KorbaltFoundation/analytics/IAnalyticsService.h"
#include "KorbaltFoundation/appservices/AppServicesManager.h"
#include "KorbaltFoundation/threads/KBTMainThreadDispatcher.h"
#include "engine/runtime/World.h"

// Installs app services whose analytics keeps what the game sent, and runs
// their start-up in `world`, so events go straight through. Shuts them down
// with the fixture.
class AnalyticsRecorder : public KorbaltFoundation::IAnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<KorbaltFoundation::AnalyticsParameter> parameters;
    };

    // Returns the recorder, owned by the installed services.
    static AnalyticsRecorder& Install(engine::World& world) {
        auto recorder = std::make_unique<AnalyticsRecorder>();
        // The reference has to be taken before the pointer is moved into the backend. The move
        // passes on ownership only; the object stays where it is, so the reference holds as long
        // as the services keep it.
        AnalyticsRecorder& ref = *recorder;
        KorbaltFoundation::AppServicesBackend backend;
        backend.analytics = std::move(recorder);
        KorbaltFoundation::AppServicesManager::Install(std::move(backend));
        KorbaltFoundation::KBTMainThreadDispatcher::Instance();
        KorbaltFoundation::AppServicesManager::Instance()->Initialize(false);
        // Initialize alone is not enough; the start-up finishes over the following frames.
        world.RunFrames(2);
        return ref;
    }

    void LogEvent(const std::string& name,
                  const std::vector<KorbaltFoundation::AnalyticsParameter>& parameters) override {
        events.push_back({name, parameters});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        // Appends rather than overwrites, so setting a property to 1 and then to 2 leaves two
        // entries, and repeated or redundant sets can be counted.
        properties.emplace_back(name, value);
    }

    // Returns copies in the order they were set, or an empty vector if the name was not used.
    std::vector<std::pair<std::string, std::string>> PropertiesNamed(const std::string& name) const {
        std::vector<std::pair<std::string, std::string>> found;
        for (const auto& p : properties) {
            if (p.first == name)
                found.push_back(p);
        }
        return found;
    }

    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> properties;
};
