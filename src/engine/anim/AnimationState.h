#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

class Skeleton;

// One animation playing (or queued) on a track.
struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    float time = 0.0f;    // seconds played; runs on past the end of a one-shot
    float delay = 0.0f;   // queued entries: seconds after the previous one's end
    int completions = 0;  // loops finished (a one-shot: 0 or 1)

    const std::string& Name() const { return animation->Name(); }
    // Where in the animation the pose is taken: wrapped when looping, held
    // at the last frame when not.
    float AnimationTime() const;
};

// Plays animations of one SkeletonData on numbered tracks; higher tracks are
// applied over lower ones. Advance with Update (seconds of game time), then
// Apply to pose a skeleton. Replacing an animation cross-fades over the mix
// duration.
class AnimationState {
public:
    // Called when an entry finishes a loop (looping) or reaches its end
    // (one-shot), after the update that got it there.
    using CompleteListener = std::function<void(int track, const std::string& animation)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Starts `name` at once on `track`, dropping anything queued there.
    // An unknown name is logged as an error and the track keeps playing.
    bool SetAnimation(int track, const std::string& name, bool loop);
    // Plays `name` after what is on the track now (and after `delay` more
    // seconds); at once on an empty track.
    bool AddAnimation(int track, const std::string& name, bool loop, float delay = 0.0f);
    void ClearTrack(int track);
    void ClearTracks();

    void Update(float delta);
    // Sets `skeleton` to its setup bones, then applies every track.
    void Apply(Skeleton& skeleton);

    // Null when nothing plays on `track`.
    const TrackEntry* Current(int track) const;
    // "" when nothing plays on `track`.
    std::string CurrentName(int track) const;

    void SetCompleteListener(CompleteListener listener) { onComplete_ = std::move(listener); }
    // Cross-fade time (seconds) when one animation replaces another; 0 cuts.
    void SetDefaultMix(float seconds) { defaultMix_ = seconds < 0 ? 0 : seconds; }
    float DefaultMix() const { return defaultMix_; }

private:
    struct Track {
        std::optional<TrackEntry> current;
        std::optional<TrackEntry> previous;  // fading out
        float mixTime = 0.0f;
        float mixDuration = 0.0f;
        std::deque<TrackEntry> queue;
        std::vector<const Animation*> slotResets;  // replaced animations whose slot keys must be undone
    };
    struct Completion {
        int track;
        std::string animation;
    };

    const Animation* Find(const std::string& name) const;
    Track& TrackAt(int track);
    void Start(Track& track, TrackEntry entry);
    void UpdateTrack(int index, Track& track, float delta, std::vector<Completion>& completions);
    void ApplyTrack(Track& track, Skeleton& skeleton);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    CompleteListener onComplete_;
    float defaultMix_ = 0.1f;
};

}  // namespace engine
