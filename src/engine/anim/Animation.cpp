/*
 * Samples keyframed timelines and blends the results into a skeleton's bones and slots. For each
 * timeline, Apply finds the key at or before the time, eases towards the next one and mixes the
 * sample over the current pose by alpha. Bone values are relative to the setup pose, while slot
 * colours and attachments are absolute.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"

namespace engine {

namespace {

// Turns linear progress into eased progress. Stepped stays at 0, so the key holds until the next
// is reached; Smooth starts and ends slowly, giving 0.15625 at t = 0.25.
float Ease(KeyCurve curve, float t) {
    switch (curve) {
        case KeyCurve::Stepped:
            return 0.0f;
        case KeyCurve::Smooth:
            return t * t * (3.0f - 2.0f * t);
        case KeyCurve::Linear:
            break;
    }
    return t;
}

// Index of the last key at or before `time`; 0 before the first key.
template <typename Key>
size_t KeyBefore(const std::vector<Key>& keys, float time) {
    // upper_bound finds the first key later than `time`, so the one before it is wanted. With keys
    // at 0, 1 and 2, time 1 finds index 2 and returns 1. The keys must be sorted.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& key) { return t < key.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

// The eased fraction between key `i` and the next at `time`, or 0 at an end.
template <typename Key>
float FractionAfter(const std::vector<Key>& keys, size_t i, float time, KeyCurve curve) {
    // Before the first key and from the last key on, the value is held with no easing.
    if (i + 1 >= keys.size() || time <= keys[i].time) {
        return 0.0f;
    }
    float span = keys[i + 1].time - keys[i].time;
    float t = span > 0.0f ? std::clamp((time - keys[i].time) / span, 0.0f, 1.0f) : 1.0f;
    return Ease(curve, t);
}

// Needs at least one key, since keys[i] is read even when nothing is interpolated.
Vec2 SampleBone(const BoneTimeline& timeline, float time) {
    const auto& keys = timeline.keys;
    size_t i = KeyBefore(keys, time);
    float f = FractionAfter(keys, i, time, keys[i].curve);
    // A fraction above 0 proves that key i + 1 exists; testing it first keeps the read inside the
    // vector.
    return f > 0.0f ? Vec2::Lerp(keys[i].value, keys[i + 1].value, f) : keys[i].value;
}

Color SampleColor(const std::vector<SlotTimeline::ColorKey>& keys, float time) {
    size_t i = KeyBefore(keys, time);
    float f = FractionAfter(keys, i, time, keys[i].curve);
    return f > 0.0f ? Color::Lerp(keys[i].color, keys[i + 1].color, f) : keys[i].color;
}

float Mix(float from, float to, float alpha) {
    return from + (to - from) * alpha;
}

}  // namespace

void Animation::Apply(Skeleton& skeleton, float time, float alpha) const {
    for (const BoneTimeline& timeline : boneTimelines_) {
        ApplyBone(skeleton, timeline, time, alpha);
    }
    for (const SlotTimeline& timeline : slotTimelines_) {
        ApplySlot(skeleton, timeline, time, alpha);
    }
}

void Animation::ApplyBone(Skeleton& skeleton, const BoneTimeline& timeline, float time, float alpha) const {
    Bone& bone = skeleton.Bones()[static_cast<size_t>(timeline.bone)];
    const BoneData& setup = *bone.data;
    Vec2 value = SampleBone(timeline, time);
    switch (timeline.property) {
        case BoneTimeline::Property::Rotate:
            // With setup 30, key value 10, current rotation 20 and alpha 0.5, the target is 40 and
            // the result 30. Degrees mix linearly without wrapping, so going from 350 to 10 turns
            // back through 180.
            bone.rotation = Mix(bone.rotation, setup.rotation + value.x, alpha);
            break;
        case BoneTimeline::Property::Translate:
            bone.position = Vec2::Lerp(bone.position, setup.position + value, alpha);
            break;
        case BoneTimeline::Property::Scale:
            bone.scale = Vec2::Lerp(bone.scale, {setup.scale.x * value.x, setup.scale.y * value.y}, alpha);
            break;
    }
}

void Animation::ApplySlot(Skeleton& skeleton, const SlotTimeline& timeline, float time, float alpha) const {
    Slot& slot = skeleton.Slots()[static_cast<size_t>(timeline.slot)];
    // A name cannot be blended, so in a cross-fade the incoming attachment takes over at the
    // halfway point. Until then the slot keeps what it already shows.
    if (!timeline.attachmentKeys.empty() && alpha >= 0.5f) {
        const auto& key = timeline.attachmentKeys[KeyBefore(timeline.attachmentKeys, time)];
        // An empty name stands for no attachment.
        slot.attachment = key.attachment.value_or(std::string{});
    }
    if (!timeline.colorKeys.empty()) {
        slot.color = Color::Lerp(slot.color, SampleColor(timeline.colorKeys, time), alpha);
    }
}

// AnimationState resets only bones each time it applies a pose, so slot changes would outlive a
// replaced animation without this. Colour keys and attachment keys are covered alike.
void Animation::ResetKeyedSlots(Skeleton& skeleton) const {
    for (const SlotTimeline& timeline : slotTimelines_) {
        skeleton.Slots()[static_cast<size_t>(timeline.slot)].SetToSetupPose();
    }
}

}  // namespace engine
