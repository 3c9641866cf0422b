#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Skin.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Vec2.h"

namespace engine {

// Setup pose of one bone, relative to its parent (units of the skeleton,
// degrees counter-clockwise). Parents always come before their children.
struct BoneData {
    std::string name;
    int parent = -1;
    Vec2 position{};
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    float length = 0.0f;
};

// A place in the draw order that shows at most one attachment at a time.
struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; empty = nothing
    Color color = Color::White();
};

// The immutable rig of a character: bones, slots in draw order (back to
// front), named skins and named animations. Built by SkeletonJsonLoader and
// shared by every Skeleton made from it.
class SkeletonData {
public:
    explicit SkeletonData(std::string name) : name_(std::move(name)) {}

    // Where it came from (the file path), for error texts.
    const std::string& Name() const { return name_; }

    int AddBone(BoneData bone);
    int AddSlot(SlotData slot);
    void AddSkin(Skin skin);
    void AddAnimation(Animation animation);

    const std::vector<BoneData>& Bones() const { return bones_; }
    const std::vector<SlotData>& Slots() const { return slots_; }
    // -1 when absent.
    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    // Null when absent.
    const Skin* FindSkin(const std::string& name) const;
    const Animation* FindAnimation(const std::string& name) const;

    std::vector<std::string> SkinNames() const;
    std::vector<std::string> AnimationNames() const;

private:
    std::string name_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::map<std::string, Skin> skins_;
    std::map<std::string, Animation> animations_;
};

}  // namespace engine
