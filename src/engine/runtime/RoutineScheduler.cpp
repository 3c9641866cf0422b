/*
 * Drives coroutines through a list of entries kept in start order. Start and ResumeReady both go
 * through RunStep, which resumes a coroutine and, if it suspended again, has Arm note the frame
 * and wake time that IsReady later tests. Stopping marks an entry dead and Compact removes it.
 * While resumeDepth_ is above 0, Start and the stop calls leave dead entries in place, because
 * RunStep and ResumeReady hold indexes into the list.
 */
#include "engine/runtime/RoutineScheduler.h"

#include <algorithm>

#include "engine/runtime/Clock.h"
#include "engine/runtime/Component.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries_) {
        if (entry.handle) {
            entry.handle.destroy();
        }
    }
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return 0;
    }
    Entry entry;
    entry.id = nextId_++;
    entry.owner = owner;
    entry.ownerToken = owner ? owner->LifeTokenOf() : std::weak_ptr<LifeToken>{};
    entry.handle = handle;
    entries_.push_back(std::move(entry));
    // The id is copied because the first step can grow the list and Compact can remove the entry.
    RoutineId id = entries_.back().id;
    RunStep(entries_.size() - 1);
    if (resumeDepth_ == 0) {
        Compact();
    }
    return IsRunning(id) ? id : 0;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (Entry& entry : entries_) {
        if (entry.id == id) {
            Kill(entry);
        }
    }
    if (resumeDepth_ == 0) {
        Compact();
    }
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (Entry& entry : entries_) {
        // Pointers are compared, not tokens, so a null owner stops the routines started without
        // one.
        if (entry.owner == owner) {
            Kill(entry);
        }
    }
    if (resumeDepth_ == 0) {
        Compact();
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& e) { return e.id == id && !e.dead; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void RoutineScheduler::ResumeReady() {
    // Routines started while this runs wait for the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].dead && !entries_[i].running && IsReady(entries_[i])) {
            RunStep(i);
        }
    }
    Compact();
}

void RoutineScheduler::Arm(Entry& entry) {
    const RoutineWait& wait = entry.handle.promise().wait;
    entry.suspendedFrame = clock_.FrameCount();
    switch (wait.kind) {
        case RoutineWait::Kind::GameTime:
            // At game time 10.0, a wait of 0.5 gives 10.5.
            entry.wakeAt = clock_.Time() + wait.seconds;
            break;
        case RoutineWait::Kind::RealTime:
            entry.wakeAt = clock_.RealTime() + wait.seconds;
            break;
        default:
            entry.wakeAt = 0.0;
            break;
    }
}

bool RoutineScheduler::IsReady(const Entry& entry) const {
    // Every wait lasts at least until the next frame.
    if (clock_.FrameCount() <= entry.suspendedFrame) {
        return false;
    }
    // An expired token means the owner was freed, and the coroutine may still use it, so it is not
    // resumed. Routines without an owner skip this test.
    if (entry.owner && entry.ownerToken.expired()) {
        return false;
    }
    const RoutineWait& wait = entry.handle.promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameTime:
            return clock_.Time() >= entry.wakeAt;
        case RoutineWait::Kind::RealTime:
            return clock_.RealTime() >= entry.wakeAt;
        case RoutineWait::Kind::Until:
            // An empty condition counts as met; calling an empty std::function would throw.
            return !wait.condition || wait.condition();
    }
    return true;
}

void RoutineScheduler::Kill(Entry& entry) {
    if (entry.dead) {
        return;
    }
    entry.dead = true;
    // A routine that stops itself (say, by disabling its owner) is freed
    // once it has suspended, never while its frame is still executing.
    if (!entry.running && entry.handle) {
        entry.handle.destroy();
        entry.handle = {};
    }
}

void RoutineScheduler::RunStep(std::size_t index) {
    // The handle is copied since the routine may start others and reallocate entries_, which would
    // leave a reference to the entry dangling.
    Routine::Handle handle = entries_[index].handle;
    entries_[index].running = true;
    ++resumeDepth_;
    handle.resume();
    --resumeDepth_;
    // The vector may have grown while the routine ran.
    Entry& entry = entries_[index];
    entry.running = false;
    // final_suspend keeps a finished frame alive, so it is destroyed here, as is one stopped while
    // it ran, which Kill only marked.
    if (entry.dead || handle.done()) {
        entry.dead = true;
        handle.destroy();
        entry.handle = {};
        return;
    }
    Arm(entry);
}

void RoutineScheduler::Compact() {
    // remove_if keeps the order of the survivors, and with it the resume order.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                   entries_.end());
}

}  // namespace engine
