#pragma once

#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class SkeletonAnimation;
class UiImage;
class UiText;
}  // namespace engine

// One day of the daily reward: its picture (or, on a skin day, the skin
// on a character), its coins, a highlighted background from today back
// when a claim is due, and the claimed mark once claimed.
class ItemDailyReward : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    int Day() const { return idItem; }
    bool IsHighlighted() const;
    bool IsMarkedClaimed() const;

    void OnEnable() override;
    // The first opening comes before the portrait has woken: dress it again.
    void Start() override { Refresh(); }
    void Refresh();

private:
    int idItem = 0;
    engine::Ref<engine::UiImage> imgReward;
    engine::Ref<engine::SkeletonAnimation> iconCharacter;
    std::string spriteUnlock;
    engine::Ref<engine::UiImage> layer;
    engine::Ref<engine::GameObject> lockItem;
    engine::Ref<engine::UiText> txtReward;
    std::string spriteLayer_;  // the plain background, as authored
};
