/*
 * Keeps the pose of one skeleton instance over shared data. bones_ and slots_ run parallel to the
 * data's lists, so an index found in the data fits them too. Changes to bone poses reach the world
 * transforms only when UpdateWorldTransform runs. Attachments are looked up by slot and name in
 * the worn skin on request, so a new skin shows without touching the slots.
 */
#include "engine/anim/Skeleton.h"

#include "engine/log/Log.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->Bones().size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        // These pointers stay valid because data_ shares ownership of the data.
        bones_[i].data = &data_->Bones()[i];
    }
    slots_.resize(data_->Slots().size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].data = &data_->Slots()[i];
    }
    SetToSetupPose();
    UpdateWorldTransform();
}

bool Skeleton::SetSkin(const std::string& name) {
    const Skin* skin = data_->FindSkin(name);
    if (!skin) {
        Log::Error("Skin not found: \"" + name + "\" in " + data_->Name());
        return false;
    }
    skin_ = *skin;
    return true;
}

void Skeleton::SetSkin(Skin skin) {
    skin_ = std::move(skin);
}

bool Skeleton::SetJoinedSkin(std::string joinedName, const std::vector<std::string>& names) {
    // Built aside and worn only when complete, so an unknown name halfway leaves the old skin on.
    // An empty list of names yields an empty skin.
    Skin joined(std::move(joinedName));
    for (const std::string& name : names) {
        const Skin* part = data_->FindSkin(name);
        if (!part) {
            Log::Error("Skin not found: \"" + name + "\" in " + data_->Name() + " (joining \"" +
                       joined.Name() + "\")");
            return false;
        }
        joined.AddSkin(*part);
    }
    skin_ = std::move(joined);
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& bone : bones_) {
        bone.SetToSetupPose();
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& slot : slots_) {
        slot.SetToSetupPose();
    }
}

void Skeleton::UpdateWorldTransform() {
    // Parents precede children in the data, so one pass suffices.
    for (Bone& bone : bones_) {
        Affine2 local = Affine2::FromPose(bone.position, bone.rotation, bone.scale);
        int parent = bone.data->parent;
        // A root's local pose is already in skeleton space. With no rotation or scaling, a child
        // at (5, 0) under a root at (10, 0) ends up at (15, 0).
        bone.world = parent < 0 ? local : bones_[static_cast<size_t>(parent)].world.Then(local);
    }
}

Bone* Skeleton::FindBone(const std::string& name) {
    int index = data_->FindBone(name);
    return index < 0 ? nullptr : &bones_[static_cast<size_t>(index)];
}

Slot* Skeleton::FindSlot(const std::string& name) {
    int index = data_->FindSlot(name);
    return index < 0 ? nullptr : &slots_[static_cast<size_t>(index)];
}

// `slotIndex` is not range-checked; it must be below the number of slots.
const Attachment* Skeleton::SlotAttachment(size_t slotIndex) const {
    const Slot& slot = slots_[slotIndex];
    if (!skin_ || slot.attachment.empty()) {
        return nullptr;
    }
    return skin_->GetAttachment(static_cast<int>(slotIndex), slot.attachment);
}

}  // namespace engine
