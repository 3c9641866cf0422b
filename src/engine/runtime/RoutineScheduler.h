#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/Routine.h"

namespace engine {

class Clock;
class Component;
struct LifeToken;

// Identifies one started routine; 0 is "none".
using RoutineId = std::uint64_t;

// Owns every running routine of a world and resumes those whose wait is
// over, once per frame, in the order they were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; returns 0 when it
    // finished without waiting.
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAllOf(const Component* owner);
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

    // Frame step: resumes every routine whose wait is over.
    void ResumeReady();

private:
    struct Entry {
        RoutineId id = 0;
        Component* owner = nullptr;
        std::weak_ptr<LifeToken> ownerToken;
        Routine::Handle handle;
        long suspendedFrame = 0;
        double wakeAt = 0.0;
        bool running = false;
        bool dead = false;
    };

    void Arm(Entry& entry);
    bool IsReady(const Entry& entry) const;
    void Kill(Entry& entry);
    void RunStep(std::size_t index);
    void Compact();

    const Clock& clock_;
    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    int resumeDepth_ = 0;
};

}  // namespace engine
