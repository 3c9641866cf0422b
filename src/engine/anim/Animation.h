#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Color.h"
#include "engine/runtime/Vec2.h"

namespace engine {

class Skeleton;

// How a key eases into the next one.
enum class KeyCurve { Linear, Smooth, Stepped };

// A bone's rotation (x = degrees, added to the setup rotation), translation
// (added to the setup position) or scale (multiplies the setup scale).
struct BoneTimeline {
    enum class Property { Rotate, Translate, Scale };
    struct Key {
        float time = 0.0f;
        Vec2 value{};
        KeyCurve curve = KeyCurve::Linear;
    };
    int bone = 0;
    Property property = Property::Rotate;
    std::vector<Key> keys;  // sorted by time, at least one
};

// A slot's attachment (held until the next key; nullopt hides it) or colour.
struct SlotTimeline {
    struct AttachmentKey {
        float time = 0.0f;
        std::optional<std::string> attachment;
    };
    struct ColorKey {
        float time = 0.0f;
        Color color;
        KeyCurve curve = KeyCurve::Linear;
    };
    int slot = 0;
    std::vector<AttachmentKey> attachmentKeys;
    std::vector<ColorKey> colorKeys;
};

// A named, keyframed motion of a skeleton: `duration` seconds; whether it
// repeats is chosen by whoever plays it, `loop` is the author's default.
class Animation {
public:
    Animation(std::string name, float duration, bool loop)
        : name_(std::move(name)), duration_(duration), loop_(loop) {}

    const std::string& Name() const { return name_; }
    float Duration() const { return duration_; }
    bool Loop() const { return loop_; }

    void AddBoneTimeline(BoneTimeline timeline) { boneTimelines_.push_back(std::move(timeline)); }
    void AddSlotTimeline(SlotTimeline timeline) { slotTimelines_.push_back(std::move(timeline)); }
    const std::vector<BoneTimeline>& BoneTimelines() const { return boneTimelines_; }
    const std::vector<SlotTimeline>& SlotTimelines() const { return slotTimelines_; }

    // Poses `skeleton` at `time` seconds into the animation (clamped to the
    // keys), blending each keyed value over the current one by `alpha` (1 =
    // replace). Attachments switch only when alpha is at least one half.
    void Apply(Skeleton& skeleton, float time, float alpha) const;
    // Puts every slot this animation keys back to its setup look.
    void ResetKeyedSlots(Skeleton& skeleton) const;

private:
    void ApplyBone(Skeleton& skeleton, const BoneTimeline& timeline, float time, float alpha) const;
    void ApplySlot(Skeleton& skeleton, const SlotTimeline& timeline, float time, float alpha) const;

    std::string name_;
    float duration_;
    bool loop_;
    std::vector<BoneTimeline> boneTimelines_;
    std::vector<SlotTimeline> slotTimelines_;
};

}  // namespace engine
