/*
 * Stores a rig while it is being built and answers lookups by name. Bones and slots live in
 * vectors, where the index is their identity for parents, skins and timelines; skins and
 * animations live in maps keyed by their own names.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/runtime/IndexOfName.h"

namespace engine {

namespace {

template <typename T>
std::vector<std::string> KeysOf(const std::map<std::string, T>& map) {
    std::vector<std::string> keys;
    keys.reserve(map.size());
    // The map is walked in key order, so names come out sorted and not in the order they were
    // added.
    for (const auto& entry : map) {
        keys.push_back(entry.first);
    }
    return keys;
}

}  // namespace

int SkeletonData::AddBone(BoneData bone) {
    bones_.push_back(std::move(bone));
    // The new element is last, so the index is the size less one: the third bone gets 2.
    return static_cast<int>(bones_.size()) - 1;
}

int SkeletonData::AddSlot(SlotData slot) {
    slots_.push_back(std::move(slot));
    return static_cast<int>(slots_.size()) - 1;
}

void SkeletonData::AddSkin(Skin skin) {
    // Copied first, so that the key does not refer into the skin being moved in the same call. A
    // later skin of the same name replaces the earlier one.
    std::string name = skin.Name();
    skins_.insert_or_assign(std::move(name), std::move(skin));
}

void SkeletonData::AddAnimation(Animation animation) {
    std::string name = animation.Name();
    animations_.insert_or_assign(std::move(name), std::move(animation));
}

int SkeletonData::FindBone(const std::string& name) const {
    return IndexOfName(bones_, name);
}

int SkeletonData::FindSlot(const std::string& name) const {
    return IndexOfName(slots_, name);
}

const Skin* SkeletonData::FindSkin(const std::string& name) const {
    auto it = skins_.find(name);
    return it == skins_.end() ? nullptr : &it->second;
}

const Animation* SkeletonData::FindAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

std::vector<std::string> SkeletonData::SkinNames() const {
    return KeysOf(skins_);
}

std::vector<std::string> SkeletonData::AnimationNames() const {
    return KeysOf(animations_);
}

}  // namespace engine
