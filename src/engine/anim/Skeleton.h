#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/runtime/Affine2.h"

namespace engine {

// The current pose of one bone (relative to its parent, like BoneData) and
// its derived skeleton-space transform.
struct Bone {
    const BoneData* data = nullptr;
    Vec2 position{};
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    Affine2 world;  // bone space → skeleton space, after UpdateWorldTransform

    void SetToSetupPose() {
        position = data->position;
        rotation = data->rotation;
        scale = data->scale;
    }
};

// What one slot shows right now.
struct Slot {
    const SlotData* data = nullptr;
    std::string attachment;  // looked up in the skeleton's skin; empty = nothing
    Color color = Color::White();

    void SetToSetupPose() {
        attachment = data->attachment;
        color = data->color;
    }
};

// One posable instance of a SkeletonData: bone poses, slot states and the
// skin it wears. Skeleton space has its origin at the root bone's parent
// (the character's feet), y up, one unit = one world unit.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }

    // Wears the data's skin `name`. An unknown name is logged as an error and
    // the skin stays as it was.
    bool SetSkin(const std::string& name);
    // Wears a skin built at run time (a join of several, usually).
    void SetSkin(Skin skin);
    // Joins the data's skins `names`, in order, into a new skin called
    // `joinedName` and wears it. Refused as a whole (logged, skin unchanged)
    // when any name is unknown.
    bool SetJoinedSkin(std::string joinedName, const std::vector<std::string>& names);
    // Null before the first skin is set.
    const Skin* GetSkin() const { return skin_ ? &*skin_ : nullptr; }
    std::string SkinName() const { return skin_ ? skin_->Name() : std::string{}; }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // Derives every bone's skeleton-space transform from the local poses.
    void UpdateWorldTransform();

    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }
    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);

    // What slot `slotIndex` shows with the current skin; null for nothing.
    const Attachment* SlotAttachment(size_t slotIndex) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::optional<Skin> skin_;
};

}  // namespace engine
