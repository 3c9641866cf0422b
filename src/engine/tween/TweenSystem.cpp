/*
 * Runs tweens and sequences stored in two slot pools and listed in active_. Each frame
 * AdvanceTweens steps the top-level entries: Step adds time, Render sets values and runs OnUpdate,
 * and Finish runs OnComplete and retires the entry. A sequence renders its own tweens by seeking
 * along its timeline, so the frame loop skips those. Callbacks may end the very entry being worked
 * on, so steps that go on after one look the id up again. Retiring makes handles stale at once,
 * while the slot itself is released only when the outermost CallbackScope closes.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/internal/PathDriver.h"
#include "engine/tween/internal/ValueDriver.h"

namespace engine {
namespace {

constexpr int kDefaultPathSamples = 10;
// A sequence whose loops are far shorter than a frame replays at most this
// many loop ends per frame; the loops before them are skipped.
constexpr int kMaxLoopsPerFrame = 64;

// A bad duration becomes 0 instead of failing the call, so the caller still gets a live handle and
// the timeline treats the loop as instant.
float ValidDuration(float duration, std::string_view where) {
    if (std::isfinite(duration) && duration >= 0.0f) {
        return duration;
    }
    Log::Error(std::string(where) + ": duration " + std::to_string(duration) +
               " is not a finite time of 0 or more; the tween ends at once");
    return 0.0f;
}

Timeline TimelineOf(const TweenSlot& slot) {
    return Timeline(slot.duration, slot.settings.loops, slot.settings.loopType);
}

Timeline TimelineOf(const SequenceSlot& slot) {
    return Timeline(slot.duration, slot.settings.loops, slot.settings.loopType);
}

// Un-eased progress through one loop: 0 at its start, 1 at its end.
float ProgressAt(const TweenSlot& slot, const Timeline::Point& point) {
    // An instant loop counts as fully played, which also avoids dividing by 0. In a 2 s yoyo loop
    // playing back, local 0.5 gives 0.25 and then 0.75.
    double progress = slot.duration > Timeline::kEpsilon ? point.local / slot.duration : 1.0;
    if (point.backward) {
        progress = 1.0 - progress;
    }
    return static_cast<float>(progress);
}

// Why a tween cannot go into a sequence, or nullptr when it can.
const char* ChildRefusal(const TweenSlot& child) {
    if (!child.sequence.IsNone()) {
        return "the tween already belongs to a sequence";
    }
    // The elapsed test also catches a tween still waiting out its delay, which has used up time
    // but not started.
    if (child.started || child.elapsed > 0.0) {
        return "the tween has already started playing";
    }
    // Adopt multiplies by the loop count to get the item's span, so -1 has no usable length.
    if (child.settings.loops < 0) {
        return "a tween with endless loops cannot play inside a sequence";
    }
    // Its length in seconds is known only once BeginTween has measured the distance, too late for
    // placing it on a timeline.
    if (child.settings.speedBased) {
        return "a speed-based tween cannot play inside a sequence";
    }
    return nullptr;
}

}  // namespace

// Scopes nest when a callback calls Kill. Only the outermost one releases slots, so the references
// held by outer calls stay valid until they return.
TweenSystem::CallbackScope::~CallbackScope() {
    if (--system_.callbackDepth_ == 0) {
        system_.FlushRetired();
    }
}

TweenSystem::TweenSystem()
    : tweens_("tweens", kDefaultTweenCapacity), sequences_("sequences", kDefaultSequenceCapacity) {
    active_.reserve(kDefaultTweenCapacity + kDefaultSequenceCapacity);
}

// Nothing is called back: by now the objects the callbacks point at are gone.
TweenSystem::~TweenSystem() = default;

void TweenSystem::SetCapacity(int tweens, int sequences) {
    if (tweens < 1 || sequences < 1) {
        Log::Error("TweenSystem.SetCapacity: capacities must be 1 or more (got " + std::to_string(tweens) +
                   " tweens, " + std::to_string(sequences) + " sequences); unchanged");
        return;
    }
    tweens_.SetCapacity(tweens);
    sequences_.SetCapacity(sequences);
    active_.reserve(static_cast<std::size_t>(tweens + sequences));
}

// ---------------------------------------------------------------- [SECTION] creating tweens

Tween TweenSystem::FloatTo(std::function<float()> getter, std::function<void(float)> setter, float end,
                           float duration) {
    constexpr std::string_view kWhere = "TweenSystem.FloatTo";
    return Start(ValueDriver<float>::Make(std::move(getter), std::move(setter), end, kWhere), duration,
                 nullptr, kWhere);
}

Tween TweenSystem::Vec2To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                          float duration) {
    constexpr std::string_view kWhere = "TweenSystem.Vec2To";
    return Start(ValueDriver<Vec2>::Make(std::move(getter), std::move(setter), end, kWhere), duration,
                 nullptr, kWhere);
}

Tween TweenSystem::ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                           float duration) {
    constexpr std::string_view kWhere = "TweenSystem.ColorTo";
    return Start(ValueDriver<Color>::Make(std::move(getter), std::move(setter), end, kWhere), duration,
                 nullptr, kWhere);
}

Tween TweenSystem::AlphaTo(std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
                           float duration) {
    constexpr std::string_view kWhere = "TweenSystem.AlphaTo";
    std::function<float()> readAlpha;
    std::function<void(float)> writeAlpha;
    // The wrappers are built only when both functions exist. Wrapping an empty one would produce a
    // non-empty function and hide from Make that it is missing.
    if (getter && setter) {
        readAlpha = [getter] { return getter().a; };
        // The colour is read again on every write, so changes made to red, green or blue meanwhile
        // are kept. The clamp is needed because some eases overshoot 0 and 1.
        writeAlpha = [getter, setter](float a) { setter(getter().WithAlpha(std::clamp(a, 0.0f, 1.0f))); };
    }
    return Start(ValueDriver<float>::Make(std::move(readAlpha), std::move(writeAlpha), alpha, kWhere),
                 duration, nullptr, kWhere);
}

Tween TweenSystem::FloatFromTo(float from, float to, float duration, std::function<void(float)> setter) {
    constexpr std::string_view kWhere = "TweenSystem.FloatFromTo";
    // The getter returns the fixed start value, so nothing has to be read from the outside when
    // the tween begins.
    return Start(ValueDriver<float>::Make([from] { return from; }, std::move(setter), to, kWhere), duration,
                 nullptr, kWhere);
}

// The delay is the duration of a tween without a driver, not its delay setting; the callback is
// simply its OnComplete.
Tween TweenSystem::DelayedCall(float delay, std::function<void()> callback) {
    return Start(nullptr, delay, nullptr, "TweenSystem.DelayedCall").OnComplete(std::move(callback));
}

Tween TweenSystem::MoveTo(Transform& transform, Vec2 to, float duration) {
    Transform* t = &transform;
    return TransformTween(
        transform, [t] { return t->Position(); }, [t](Vec2 p) { t->SetPosition(p); }, to, duration,
        "TweenSystem.MoveTo");
}

Tween TweenSystem::LocalMoveTo(Transform& transform, Vec2 to, float duration) {
    Transform* t = &transform;
    return TransformTween(
        transform, [t] { return t->LocalPosition(); }, [t](Vec2 p) { t->SetLocalPosition(p); }, to, duration,
        "TweenSystem.LocalMoveTo");
}

Tween TweenSystem::ScaleTo(Transform& transform, Vec2 to, float duration) {
    Transform* t = &transform;
    return TransformTween(
        transform, [t] { return t->LocalScale(); }, [t](Vec2 s) { t->SetLocalScale(s); }, to, duration,
        "TweenSystem.ScaleTo");
}

Tween TweenSystem::ScaleTo(Transform& transform, float to, float duration) {
    return ScaleTo(transform, Vec2{to, to}, duration);
}

// Builds its driver directly because TransformTween handles only Vec2 values. As there, the
// lambdas hold a bare pointer and the driver receives the owner's life token.
Tween TweenSystem::RotateTo(Transform& transform, float degrees, float duration) {
    Transform* t = &transform;
    auto driver = std::make_unique<ValueDriver<float>>([t] { return t->Rotation(); },
                                                       [t](float r) { t->SetRotation(r); }, degrees,
                                                       transform.Owner().LifeTokenOf(), true);
    return Start(std::move(driver), duration, &transform, "TweenSystem.RotateTo");
}

Tween TweenSystem::PathTo(Transform& transform, std::vector<Vec2> points, float duration,
                          int samplesPerSegment) {
    constexpr std::string_view kWhere = "TweenSystem.PathTo";
    // This only logs: the tween is created all the same, so the caller can chain settings on a
    // live handle.
    if (points.empty()) {
        Log::Error(std::string(kWhere) + ": the path has no points; the object stays where it is");
    }
    if (samplesPerSegment < 1) {
        Log::Error(std::string(kWhere) + ": " + std::to_string(samplesPerSegment) +
                   " samples per segment is below 1; using " + std::to_string(kDefaultPathSamples));
        samplesPerSegment = kDefaultPathSamples;
    }
    auto driver = std::make_unique<PathDriver>(transform, std::move(points), samplesPerSegment);
    return Start(std::move(driver), duration, &transform, kWhere);
}

Tween TweenSystem::TransformTween(Transform& transform, std::function<Vec2()> getter,
                                  std::function<void(Vec2)> setter, Vec2 to, float duration,
                                  std::string_view where) {
    auto driver = std::make_unique<ValueDriver<Vec2>>(std::move(getter), std::move(setter), to,
                                                      transform.Owner().LifeTokenOf(), true);
    return Start(std::move(driver), duration, &transform, where);
}

// The common end of the creation methods: takes a slot, fills it and lists it in active_. The
// start value is not read here but in BeginTween, so chained setters can still change the delay or
// the speed first. Until then both duration fields hold the number as given.
Tween TweenSystem::Start(std::unique_ptr<TweenDriver> driver, float duration, const void* target,
                         std::string_view where) {
    const float seconds = ValidDuration(duration, where);
    const std::uint32_t index = tweens_.Acquire();
    TweenSlot& slot = tweens_.At(index);
    slot.driver = std::move(driver);
    slot.settings.ease = defaultEase_;
    slot.settings.target = target;
    slot.durationOrSpeed = seconds;
    slot.duration = seconds;
    const TweenId id = tweens_.IdOf(index);
    active_.push_back({false, id});
    return Tween(this, id);
}

// A sequence starts with a duration of 0; left empty and with default settings, it finishes the
// first time it is stepped with a delta above 0.
Sequence TweenSystem::CreateSequence() {
    const TweenId id = sequences_.IdOf(sequences_.Acquire());
    active_.push_back({true, id});
    return Sequence(this, id);
}

// ---------------------------------------------------------------- [SECTION] the frame

void TweenSystem::AdvanceTweens(float gameDelta, float realDelta) {
    // Held for the whole pass, so slots retired on the way stay intact until the loop is over.
    CallbackScope scope(*this);
    // Tweens started by callbacks during this pass are appended and wait for the next frame.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy: a callback that starts a tween grows active_ under the reference.
        const Entry entry = active_[i];
        Step(entry, gameDelta, realDelta);
    }
    CompactActive();
}

void TweenSystem::Step(const Entry& entry, float gameDelta, float realDelta) {
    // Null for an entry that ended earlier in this pass and for a tween owned by a sequence, which
    // must not advance twice.
    TimedSlot* slot = TopLevel(entry);
    if (!slot) {
        return;
    }
    // Checked before the pause test, so a paused tween also ends when its object is freed. It ends
    // without OnComplete.
    if (LinkBroken(entry, *slot)) {
        Retire(entry);
        return;
    }
    const float delta = slot->settings.realtime ? realDelta : gameDelta;
    // With a time scale of 0 the game delta is 0, so nothing is rendered and OnUpdate does not
    // run.
    if (!slot->playing || delta <= 0.0f) {
        return;
    }
    slot->elapsed += delta;
    if (Render(entry, slot->elapsed)) {
        Finish(entry, *slot);
    }
}

bool TweenSystem::LinkBroken(const Entry& entry, const TimedSlot& slot) const {
    if (slot.settings.LinkBroken()) {
        return true;
    }
    // Sequences have no driver; without this return the cast below would be wrong for them.
    if (entry.sequence) {
        return false;
    }
    const TweenSlot& tween = static_cast<const TweenSlot&>(slot);
    return tween.driver && !tween.driver->Alive();
}

bool TweenSystem::Render(const Entry& entry, double elapsed) {
    if (entry.sequence) {
        return RenderSequence(sequences_.At(entry.id.index), entry.id, elapsed);
    }
    return RenderTween(tweens_.At(entry.id.index), entry.id, elapsed);
}

// The end values are already set.
void TweenSystem::Finish(const Entry& entry, TimedSlot& slot) {
    // Set before the callback, so that Kill(true) called from inside OnComplete takes the plain
    // retire path.
    slot.completing = true;
    TweenCallbacks::Run(slot.callbacks.onComplete);
    // If OnComplete already killed the entry, Retire finds nothing and returns, so OnKill does not
    // run a second time.
    Retire(entry);
}

// Needs its own scope because it can be called outside the frame, where no other scope keeps the
// retired slot alive while OnKill runs.
void TweenSystem::Kill(const Entry& entry, bool complete) {
    CallbackScope scope(*this);
    TimedSlot* slot = Find(entry);
    if (!slot) {
        return;
    }
    // Completing from inside its own OnComplete would run it twice.
    if (!complete || slot->completing) {
        Retire(entry);
        return;
    }
    // False means that a callback ended the sequence on the way, so it has already been retired.
    if (PlayToEnd(entry)) {
        Finish(entry, *slot);
    }
}

bool TweenSystem::PlayToEnd(const Entry& entry) {
    if (entry.sequence) {
        return CompleteSequence(sequences_.At(entry.id.index), entry.id);
    }
    TweenSlot& slot = tweens_.At(entry.id.index);
    // A tween killed during its delay has not read its start value yet. That must come before the
    // first Apply, and for a speed-based tween it also sets the duration.
    if (!slot.started) {
        BeginTween(slot);
    }
    // The end depends on the loops: two yoyo loops finish going back, so the progress is 0 and the
    // start value is set.
    ApplyProgress(slot, ProgressAt(slot, TimelineOf(slot).End()));
    return true;
}

// A sequence's tweens end first, then the sequence.
void TweenSystem::Retire(const Entry& entry) {
    TimedSlot* slot = Find(entry);
    if (!slot) {
        return;
    }
    // The generation changes before any callback runs, so a Kill on the same handle from inside
    // OnKill has no effect.
    if (entry.sequence) {
        sequences_.Retire(entry.id.index);
    } else {
        tweens_.Retire(entry.id.index);
    }
    retired_.push_back(entry);
    compactPending_ = true;
    if (entry.sequence) {
        // Callbacks run during this loop, but the sequence is already stale and BuildSequence
        // refuses it, so the item list cannot grow here.
        for (const SequenceSlot::Item& item : static_cast<SequenceSlot*>(slot)->items) {
            if (!item.tween.IsNone()) {
                Retire({false, item.tween});
            }
        }
    }
    // The slot is retired but not released yet, so its callback can still be run.
    TweenCallbacks::Run(slot->callbacks.onKill);
}

// ---------------------------------------------------------------- [SECTION] tweens

// Sets the value for `elapsed` seconds since creation and runs OnUpdate;
// true when that is the end of the last loop and the tween is still alive.
bool TweenSystem::RenderTween(TweenSlot& slot, TweenId id, double elapsed) {
    const double played = elapsed - slot.settings.delay;
    if (played + Timeline::kEpsilon < 0.0) {
        // Only a sequence rewinding its tween comes back before the start.
        if (slot.started) {
            // Puts the start value back without running OnUpdate. A tween that never started has
            // no start value to restore.
            ApplyProgress(slot, 0.0f);
        }
        return false;
    }
    // Starting is put off until the delay is over, so the start value is the one the object has at
    // that moment.
    if (!slot.started) {
        BeginTween(slot);
    }
    // Must follow BeginTween, which may have just worked out the duration. The max removes the
    // tiny negative time that the tolerance lets through.
    const Timeline::Point point = TimelineOf(slot).At(std::max(played, 0.0));
    ApplyProgress(slot, ProgressAt(slot, point));
    TweenCallbacks::Run(slot.callbacks.onUpdate);
    // OnUpdate may have killed the tween; returning true then would make the caller complete
    // something already retired.
    return point.finished && tweens_.Find(id) != nullptr;
}

// Turns a speed into seconds: 300 units at 100 units per second give 3 s. A distance of 0 gives 0
// s, an instant loop.
void TweenSystem::BeginTween(TweenSlot& slot) {
    slot.started = true;
    const float distance = slot.driver && slot.driver->Alive() ? slot.driver->Begin() : 0.0f;
    if (slot.settings.speedBased) {
        slot.duration = slot.durationOrSpeed > 0.0f ? distance / slot.durationOrSpeed : 0.0;
    }
}

void TweenSystem::ApplyProgress(TweenSlot& slot, float progress) {
    // Asked before every write, since a callback earlier in the same frame may have freed the
    // object.
    if (slot.driver && slot.driver->Alive()) {
        slot.driver->Apply(Ease::Evaluate(slot.settings.ease, progress));
    }
}

// ---------------------------------------------------------------- [SECTION] sequences

bool TweenSystem::RenderSequence(SequenceSlot& slot, TweenId id, double elapsed) {
    const double played = elapsed - slot.settings.delay;
    if (played + Timeline::kEpsilon < 0.0) {
        return false;
    }
    // From here on BuildSequence refuses new items, so the duration and the item list stay fixed
    // while playing.
    slot.started = true;
    const Timeline line = TimelineOf(slot);
    const Timeline::Point point = line.At(std::max(played, 0.0));
    // Ends of passed loops are played first, in order, and only then does the playhead move within
    // the current loop.
    if (!CrossLoops(slot, id, line, point.loop)) {
        return false;
    }
    // Converts loop time to a place on the timeline: 1 s into a 3 s loop playing back is position
    // 2.
    Seek(slot, id, point.backward ? slot.duration - point.local : point.local);
    if (!sequences_.Find(id)) {
        return false;
    }
    TweenCallbacks::Run(slot.callbacks.onUpdate);
    return point.finished && sequences_.Find(id) != nullptr;
}

// Plays out every loop end passed since the last frame, so no loop's
// callbacks and end values are skipped; false if a callback ended the sequence.
bool TweenSystem::CrossLoops(SequenceSlot& slot, TweenId id, const Timeline& line, int toLoop) {
    // A gap above the limit jumps to the loop before the target, so a single loop end is played:
    // from loop 0 to 200, only that of loop 199.
    if (toLoop - slot.loop > kMaxLoopsPerFrame) {
        slot.loop = toLoop - 1;
    }
    while (slot.loop < toLoop) {
        // A loop playing back ends at the start of the timeline.
        Seek(slot, id, line.Backward(slot.loop) ? 0.0 : slot.duration);
        if (!sequences_.Find(id)) {
            return false;
        }
        // A yoyo loop begins where the last one ended, so only restarting loops need their start
        // values back.
        if (slot.settings.loopType == LoopType::Restart) {
            Rewind(slot);
        }
        ++slot.loop;
    }
    return true;
}

// Moves the playhead to `to`: tweens render their share, callbacks passed
// on the way run (in either direction).
void TweenSystem::Seek(SequenceSlot& slot, TweenId id, double to) {
    const double from = slot.position;
    const bool forward = to >= from;
    // Items are visited in the order they were added, not by time and not reversed when playing
    // back. Where two tweens set the same property, the later item has the last word.
    for (SequenceSlot::Item& item : slot.items) {
        if (item.tween.IsNone()) {
            // One end of the range is left out, so a callback at 1 s runs when moving from 0.9 to
            // 1.0 but not again from 1.0 to 1.1. Turning round exactly on it does not repeat it
            // either.
            const bool passed =
                forward ? from < item.start && item.start <= to : to <= item.start && item.start < from;
            if (passed) {
                TweenCallbacks::Run(item.callback);
            }
        } else {
            SeekChild(item, to);
        }
        // Each item may run user code that ends the sequence; the remaining items are then left
        // alone.
        if (!sequences_.Find(id)) {
            return;
        }
    }
    slot.position = to;
}

void TweenSystem::SeekChild(SequenceSlot::Item& item, double to) {
    if (to < item.start && item.last < 0.0) {
        return;  // not reached yet: its start value is read when it is
    }
    // The clamp makes a playhead that jumps past the tween render its exact end once. For a start
    // of 2 and a span of 1, position 5 gives local 1.
    const double local = std::clamp(to - item.start, 0.0, item.span);
    if (local == item.last) {
        return;  // parked at its start or end: leave the value to later tweens
    }
    item.last = local;
    RenderChild(item.tween, local);
}

// A finished child is not retired, because a later loop may play it again; it ends when its
// sequence does. OnComplete is therefore run from here, with completeFired keeping it from
// repeating while the child stays finished.
void TweenSystem::RenderChild(TweenId childId, double local) {
    TweenSlot* child = tweens_.Find(childId);
    if (!child) {
        return;
    }
    const bool finished = RenderTween(*child, childId, local);
    // OnUpdate may have ended the whole sequence and this child with it, so the pointer is looked
    // up again.
    child = tweens_.Find(childId);
    if (!child) {
        return;
    }
    if (!finished) {
        // Moving back off the end arms OnComplete for the next time the end is reached.
        child->completeFired = false;
    } else if (!child->completeFired) {
        child->completeFired = true;
        TweenCallbacks::Run(child->callbacks.onComplete);
    }
}

// Back to the start values for the next loop, last item first, so tweens
// of one property leave the earliest start value in place.
void TweenSystem::Rewind(SequenceSlot& slot) {
    for (auto item = slot.items.rbegin(); item != slot.items.rend(); ++item) {
        // Skips tweens that were not reached or are already at their start.
        if (!item->tween.IsNone() && item->last > 0.0) {
            item->last = 0.0;
            RenderChild(item->tween, 0.0);
        }
    }
    // Below 0, so that a callback placed at time 0 counts as passed again in the next loop.
    slot.position = -1.0;
}

// Plays every loop still due to its end; false when a callback ended the sequence.
bool TweenSystem::CompleteSequence(SequenceSlot& slot, TweenId id) {
    slot.started = true;
    const Timeline line = TimelineOf(slot);
    const Timeline::Point end = line.End();
    // An endless sequence has no last loop to reach, so it goes straight to the end of its
    // timeline. The limit on replayed loops applies here as well.
    if (slot.settings.loops > 0 && !CrossLoops(slot, id, line, end.loop)) {
        return false;
    }
    Seek(slot, id, end.backward ? 0.0 : slot.duration);
    return sequences_.Find(id) != nullptr;
}

// Gives the slot only while items may still be added. Edit has already logged the case of a stale
// handle, so only the started case is reported here.
SequenceSlot* TweenSystem::BuildSequence(TweenId id, std::string_view where) {
    auto* slot = static_cast<SequenceSlot*>(Edit({true, id}, where));
    if (slot && slot->started) {
        Log::Error(std::string(where) +
                   ": the sequence is already playing; build it in the frame it is created");
        return nullptr;
    }
    return slot;
}

// Moves a tween from the frame loop into a sequence. All checks come before the first change, so a
// refused tween is left as it was.
bool TweenSystem::Adopt(TweenId sequence, double start, Tween tween, std::string_view where) {
    SequenceSlot* slot = BuildSequence(sequence, where);
    if (!slot) {
        return false;
    }
    // Ids are just an index and a generation, so one from another system could match an unrelated
    // tween here.
    TweenSlot* child = tween.system_ == this ? tweens_.Find(tween.id_) : nullptr;
    if (!child) {
        Log::Error(std::string(where) + ": the tween is not a live tween of this system; nothing added");
        return false;
    }
    if (const char* refusal = ChildRefusal(*child)) {
        Log::Error(std::string(where) + ": " + refusal + "; it keeps playing on its own");
        return false;
    }
    child->sequence = sequence;
    // The child is still listed in active_. TopLevel already skips it, and the next CompactActive
    // removes it.
    compactPending_ = true;
    SequenceSlot::Item item;
    item.start = start;
    // A delay of 0.5 and two loops of 1 s give 2.5. Edit refuses tweens that belong to a sequence,
    // so their handles cannot change these numbers later.
    item.span = child->settings.delay + child->duration * child->settings.loops;
    item.tween = tween.id_;
    slot->items.push_back(std::move(item));
    slot->lastStart = start;
    // Items may overlap or be added out of order, so the duration only ever grows to the latest
    // end.
    slot->duration = std::max(slot->duration, start + slot->items.back().span);
    return true;
}

// ---------------------------------------------------------------- [SECTION] handles and bulk kills

TimedSlot* TweenSystem::Find(const Entry& entry) {
    if (entry.sequence) {
        return sequences_.Find(entry.id);
    }
    return tweens_.Find(entry.id);
}

// Finds what the system advances by itself: live sequences, and live tweens that no sequence owns.
TimedSlot* TweenSystem::TopLevel(const Entry& entry) {
    if (entry.sequence) {
        return sequences_.Find(entry.id);
    }
    TweenSlot* slot = tweens_.Find(entry.id);
    return slot && slot->sequence.IsNone() ? slot : nullptr;
}

TimedSlot* TweenSystem::Edit(const Entry& entry, std::string_view where) {
    TimedSlot* slot = Find(entry);
    if (!slot) {
        // A handle that never named anything stays silent; only one whose tween or sequence has
        // ended gets the warning.
        if (!entry.id.IsNone()) {
            Log::Warning(std::string(where) + ": the " + (entry.sequence ? "sequence" : "tween") +
                         " has already ended (stale handle); ignored");
        }
        return nullptr;
    }
    if (!TopLevel(entry)) {
        Log::Warning(std::string(where) + ": the tween plays inside a sequence and follows it; ignored");
        return nullptr;
    }
    return slot;
}

// Chooses first and kills afterwards, because callbacks run by Kill may start tweens and so grow
// active_ during the loop. Tweens inside a sequence are not matched themselves; they end only with
// their sequence.
template <typename Match>
int TweenSystem::KillMatching(Match match, bool complete) {
    CallbackScope scope(*this);
    std::vector<Entry> chosen;
    for (const Entry& entry : active_) {
        const TimedSlot* slot = TopLevel(entry);
        if (slot && match(slot->settings)) {
            chosen.push_back(entry);
        }
    }
    int killed = 0;
    for (const Entry& entry : chosen) {
        // An earlier kill's callbacks may have ended this one already.
        if (Find(entry)) {
            ++killed;
            Kill(entry, complete);
        }
    }
    return killed;
}

int TweenSystem::KillById(std::string_view id, bool complete) {
    if (id.empty()) {
        Log::Error("TweenSystem.KillById: the id is empty (tweens without an id cannot be killed by id)");
        return 0;
    }
    return KillMatching([id](const TweenSettings& s) { return s.id == id; }, complete);
}

int TweenSystem::KillTarget(const void* target, bool complete) {
    if (!target) {
        return 0;
    }
    return KillMatching([target](const TweenSettings& s) { return s.target == target; }, complete);
}

int TweenSystem::KillAll(bool complete) {
    return KillMatching([](const TweenSettings&) { return true; }, complete);
}

// Runs at depth 0, when no frame or kill is still using a slot. Release destroys the old contents,
// callbacks and driver included, and makes the index available again.
void TweenSystem::FlushRetired() {
    // Freeing a callback may run its captures' destructors, which may kill
    // more tweens: take the list first.
    while (!retired_.empty()) {
        std::vector<Entry> batch;
        batch.swap(retired_);
        for (const Entry& entry : batch) {
            if (entry.sequence) {
                sequences_.Release(entry.id.index);
            } else {
                tweens_.Release(entry.id.index);
            }
        }
    }
}

void TweenSystem::CompactActive() {
    // Only retiring or adopting leaves entries to drop, so other frames avoid the scan. The
    // remaining entries keep their order.
    if (!compactPending_) {
        return;
    }
    compactPending_ = false;
    std::erase_if(active_, [this](const Entry& entry) { return TopLevel(entry) == nullptr; });
}

}  // namespace engine
