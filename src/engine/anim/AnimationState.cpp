/*
 * Plays named animations on numbered tracks, with queues and cross-fades. Update advances the
 * clocks, ends fades, starts queued entries and then reports completions; Apply turns the
 * resulting state into a pose. Slot clean-up is shared between them: replaced animations are
 * collected in slotResets and undone at the next Apply. Tracks are applied in index order, so a
 * higher one is laid over those below.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Tracks are few and small numbers; a negative or huge index is a caller bug.
constexpr int kMaxTracks = 16;

}  // namespace

// Maps the ever-growing entry time into the animation. At time 5 with a duration of 2, a loop
// gives 1 and a single play holds at 2. A zero duration returns early because fmod by zero is not
// a number.
float TrackEntry::AnimationTime() const {
    float duration = animation->Duration();
    if (duration <= 0.0f) {
        return 0.0f;
    }
    return loop ? std::fmod(time, duration) : std::min(time, duration);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

const Animation* AnimationState::Find(const std::string& name) const {
    const Animation* animation = data_->FindAnimation(name);
    if (!animation) {
        Log::Error("Animation not found: \"" + name + "\" in " + data_->Name());
    }
    return animation;
}

// Creates tracks on demand and clamps the index: -1 becomes 0 and 20 becomes 15. Growing the
// vector can move every track, so references from earlier calls may no longer be valid.
AnimationState::Track& AnimationState::TrackAt(int track) {
    size_t index = static_cast<size_t>(std::clamp(track, 0, kMaxTracks - 1));
    if (tracks_.size() <= index) {
        tracks_.resize(index + 1);
    }
    return tracks_[index];
}

void AnimationState::Start(Track& track, TrackEntry entry) {
    if (track.current) {
        // The outgoing animation may have changed slots the new one does not key, so they are
        // marked for reset.
        track.slotResets.push_back(track.current->animation);
        if (defaultMix_ > 0.0f) {
            track.previous = track.current;
            track.mixTime = 0.0f;
            track.mixDuration = defaultMix_;
        }
    }
    track.current = entry;
}

bool AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    const Animation* animation = Find(name);
    if (!animation) {
        return false;
    }
    Track& t = TrackAt(track);
    // Setting an animation replaces the whole plan for the track, including anything still
    // waiting.
    t.queue.clear();
    Start(t, TrackEntry{animation, loop});
    return true;
}

bool AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    const Animation* animation = Find(name);
    if (!animation) {
        return false;
    }
    Track& t = TrackAt(track);
    TrackEntry entry{animation, loop, 0.0f, std::max(delay, 0.0f)};
    // An idle track starts the entry at once, and its delay plays no part. Otherwise the delay
    // counts from the end of the entry before it.
    if (!t.current) {
        Start(t, entry);
    } else {
        t.queue.push_back(entry);
    }
    return true;
}

void AnimationState::ClearTrack(int track) {
    // Out-of-range indices are ignored here, not clamped, so a wrong number cannot stop another
    // track.
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) {
        return;
    }
    Track& t = tracks_[static_cast<size_t>(track)];
    if (t.current) {
        // Apply does the reset later, since no skeleton is at hand here.
        t.slotResets.push_back(t.current->animation);
    }
    t.current.reset();
    t.previous.reset();
    t.queue.clear();
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        ClearTrack(static_cast<int>(i));
    }
}

void AnimationState::Update(float delta) {
    // Completions are gathered first because a listener that calls SetAnimation may resize tracks_
    // while the loop holds a reference into it.
    std::vector<Completion> completions;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        UpdateTrack(static_cast<int>(i), tracks_[i], delta, completions);
    }
    // Listeners may start other animations, so they run once the tracks are settled.
    if (onComplete_) {
        for (const Completion& c : completions) {
            onComplete_(c.track, c.animation);
        }
    }
}

void AnimationState::UpdateTrack(int index, Track& track, float delta, std::vector<Completion>& completions) {
    // Only the fade clock moves; the outgoing entry's own time stands still, so the fade starts
    // from a frozen pose.
    if (track.previous) {
        track.mixTime += delta;
        if (track.mixTime >= track.mixDuration) {
            // The outgoing animation was applied throughout the fade, so its slots need another
            // reset now that it is gone.
            track.slotResets.push_back(track.previous->animation);
            track.previous.reset();
        }
    }
    if (!track.current) {
        return;
    }
    TrackEntry& entry = track.current.value();
    entry.time += delta;
    float duration = entry.animation->Duration();
    // Counts the passes completed so far. A zero-length animation counts as finished on its first
    // update, and a single play is capped at one.
    int finished = duration <= 0.0f ? 1 : static_cast<int>(std::floor(entry.time / duration));
    if (!entry.loop || duration <= 0.0f) {
        finished = std::min(finished, 1);
    }
    // One update reports at most one completion per track: a 1-second loop advanced by 3.5 jumps
    // from 0 to 3 and adds a single entry.
    if (finished > entry.completions) {
        entry.completions = finished;
        completions.push_back({index, entry.Name()});
    }
    // Time is not wrapped for loops, so this also ends a looping entry: duration 1 and delay 0.5
    // hand over at 1.5, partway through the second pass.
    if (!track.queue.empty() && entry.completions > 0 &&
        entry.time >= std::max(duration, 0.0f) + track.queue.front().delay) {
        // Copied out before pop_front destroys the queued element. The new entry starts at time 0,
        // without the overshoot.
        TrackEntry next = track.queue.front();
        track.queue.pop_front();
        Start(track, next);
    }
}

void AnimationState::Apply(Skeleton& skeleton) {
    // Blending works over the current values, so without this reset the last frame's pose would
    // leak in and bones no longer keyed would stay bent.
    skeleton.SetBonesToSetupPose();
    for (Track& track : tracks_) {
        ApplyTrack(track, skeleton);
    }
}

void AnimationState::ApplyTrack(Track& track, Skeleton& skeleton) {
    // Resets come before posing so that the running animations can write their own slot values on
    // top. They also come before the early return, so a cleared track still gives its slots back.
    for (const Animation* replaced : track.slotResets) {
        replaced->ResetKeyedSlots(skeleton);
    }
    track.slotResets.clear();
    if (!track.current) {
        return;
    }
    float alpha = 1.0f;
    if (track.previous) {
        // The outgoing pose goes in at full strength and the current one is mixed over it: a
        // mixTime of 0.1 in a 0.4 fade gives alpha 0.25.
        track.previous->animation->Apply(skeleton, track.previous->AnimationTime(), 1.0f);
        alpha = std::clamp(track.mixTime / track.mixDuration, 0.0f, 1.0f);
    }
    track.current->animation->Apply(skeleton, track.current->AnimationTime(), alpha);
}

// Returns null for an unknown or idle track. The pointer leads into the track itself, so use it
// before anything starts, clears or updates.
const TrackEntry* AnimationState::Current(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) {
        return nullptr;
    }
    const auto& current = tracks_[static_cast<size_t>(track)].current;
    return current ? &*current : nullptr;
}

std::string AnimationState::CurrentName(int track) const {
    const TrackEntry* entry = Current(track);
    return entry ? entry->Name() : std::string{};
}

}  // namespace engine
