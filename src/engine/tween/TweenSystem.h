#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/runtime/Color.h"
#include "engine/runtime/Vec2.h"
#include "engine/runtime/WorldSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/SequenceSlot.h"
#include "engine/tween/SlotPool.h"
#include "engine/tween/TimedSlot.h"
#include "engine/tween/Timeline.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

class Transform;

// Owns and plays every tween and sequence of a world. Added once with
// world.AddSystem<TweenSystem>(); the world advances it at step 5 of each
// frame, after routines and before LateUpdate.
//
// Timing: a tween advances in every frame from the one it was created in
// (when created before step 5; from the next frame when created later, or
// from one of its own callbacks), by game seconds, or by real seconds when
// SetUpdateRealtime. A time scale of 0 therefore stops game-time tweens. A
// 2 s tween created before a frame's step 5 ends in the 120th frame of
// 1/60 s, counting that frame; its OnComplete runs in that step 5, after the
// end value was set. Callbacks may start and kill any tween, their own included.
//
// Durations are seconds (or units per second for speed-based tweens); a
// negative or non-finite duration is logged and taken as 0 (ends at once).
// New tweens ease OutQuad unless SetDefaultEase or SetEase says otherwise.
// Transform tweens end, without completing, once the object is freed.
class TweenSystem final : public WorldSystem {
public:
    static constexpr int kDefaultTweenCapacity = 200;
    static constexpr int kDefaultSequenceCapacity = 50;

    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Room for this many tweens and sequences at once, reserved now (the
    // defaults until then: 200 and 50). Going beyond grows the capacity with
    // a warning instead of failing.
    void SetCapacity(int tweens, int sequences);
    void SetDefaultEase(EaseType ease) { defaultEase_ = ease; }

    // [SECTION] values through a getter and a setter (UI fill, alpha,
    // anchored positions, audio volume and mixer parameters use these)
    Tween FloatTo(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration);
    Tween Vec2To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
    Tween ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                  float duration);
    // Only the alpha changes; the colour is read and written whole.
    Tween AlphaTo(std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
                  float duration);
    // A value that lives nowhere but in the tween: `setter` gets each step.
    Tween FloatFromTo(float from, float to, float duration, std::function<void(float)> setter);
    // Calls `callback` after `delay` seconds (as its OnComplete).
    Tween DelayedCall(float delay, std::function<void()> callback);

    // [SECTION] transforms (each dies with the transform's object)
    Tween MoveTo(Transform& transform, Vec2 to, float duration);       // world position
    Tween LocalMoveTo(Transform& transform, Vec2 to, float duration);  // local position
    Tween ScaleTo(Transform& transform, Vec2 to, float duration);      // local scale
    Tween ScaleTo(Transform& transform, float to, float duration);
    // World rotation in degrees, turning through the plain difference
    // (0 → 360 is a full turn).
    Tween RotateTo(Transform& transform, float degrees, float duration);
    // World position along straight segments through `points`, at one speed
    // over the sampled length; `duration` is seconds, or units per second
    // with SetSpeedBased. The walk starts where the object stands.
    Tween PathTo(Transform& transform, std::vector<Vec2> points, float duration, int samplesPerSegment = 10);

    // [SECTION] sequences and bulk kills
    Sequence CreateSequence();
    // Each returns how many tweens and sequences it ended. Tweens inside a
    // sequence are left to it.
    int KillById(std::string_view id, bool complete = false);
    int KillTarget(const void* target, bool complete = false);
    int KillAll(bool complete = false);

    // Tweens and sequences alive (or ending inside a running callback).
    int TweenCount() const { return tweens_.InUse(); }
    int SequenceCount() const { return sequences_.InUse(); }
    int TweenCapacity() const { return tweens_.Capacity(); }
    int SequenceCapacity() const { return sequences_.Capacity(); }

    void AdvanceTweens(float gameDelta, float realDelta) override;

private:
    friend class Tween;
    friend class Sequence;
    template <typename Handle, typename Slot>
    friend class TweenHandle;

    // Slots are freed only once no callback is running, so a callback that
    // kills its own tween never frees the slot it runs from.
    class CallbackScope {
    public:
        explicit CallbackScope(TweenSystem& system) : system_(system) { ++system_.callbackDepth_; }
        ~CallbackScope();
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

    private:
        TweenSystem& system_;
    };

    // Names a tween or a sequence. Everything both do alike (the frame, the
    // end, kills, handle edits) goes through one path that takes an Entry.
    struct Entry {
        bool sequence;
        TweenId id;
    };
    template <typename Slot>
    static Entry EntryOf(TweenId id) {
        return {std::is_same_v<Slot, SequenceSlot>, id};
    }

    // Its slot while it lives, or nullptr.
    TimedSlot* Find(const Entry& entry);
    // Live and played by the frame itself: not a tween inside a sequence.
    TimedSlot* TopLevel(const Entry& entry);
    // The live slot a handle may change; warns under `where` when stale or nested.
    TimedSlot* Edit(const Entry& entry, std::string_view where);

    // The frame and the end, alike for tweens and sequences.
    void Step(const Entry& entry, float gameDelta, float realDelta);
    bool LinkBroken(const Entry& entry, const TimedSlot& slot) const;
    // Renders `elapsed` seconds since creation; true when that is its end and it still lives.
    bool Render(const Entry& entry, double elapsed);
    // Sets every end value and runs what is still due; false when a callback ended it.
    bool PlayToEnd(const Entry& entry);
    void Finish(const Entry& entry, TimedSlot& slot);
    void Kill(const Entry& entry, bool complete);
    void Retire(const Entry& entry);

    // A sequence still open to new items, or nullptr (logged) when stale or playing.
    SequenceSlot* BuildSequence(TweenId id, std::string_view where);
    bool Adopt(TweenId sequence, double start, Tween tween, std::string_view where);

    // Tweens.
    Tween Start(std::unique_ptr<TweenDriver> driver, float duration, const void* target,
                std::string_view where);
    Tween TransformTween(Transform& transform, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                         Vec2 to, float duration, std::string_view where);
    bool RenderTween(TweenSlot& slot, TweenId id, double elapsed);
    void BeginTween(TweenSlot& slot);
    void ApplyProgress(TweenSlot& slot, float progress);

    // Sequences.
    bool RenderSequence(SequenceSlot& slot, TweenId id, double elapsed);
    bool CrossLoops(SequenceSlot& slot, TweenId id, const Timeline& line, int toLoop);
    void Seek(SequenceSlot& slot, TweenId id, double to);
    void SeekChild(SequenceSlot::Item& item, double to);
    void RenderChild(TweenId child, double local);
    void Rewind(SequenceSlot& slot);
    bool CompleteSequence(SequenceSlot& slot, TweenId id);

    template <typename Match>
    int KillMatching(Match match, bool complete);
    void FlushRetired();
    void CompactActive();

    SlotPool<TweenSlot> tweens_;
    SlotPool<SequenceSlot> sequences_;
    std::vector<Entry> active_;   // top-level tweens and sequences, in creation order
    std::vector<Entry> retired_;  // waiting for the last callback to return
    EaseType defaultEase_ = EaseType::OutQuad;
    int callbackDepth_ = 0;
    bool compactPending_ = false;  // active_ holds ended or nested entries
};

}  // namespace engine
