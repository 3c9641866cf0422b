/*
 * Draws one day of the daily reward from three sources: the catalog entry for its day, the
 * player's stored claims and the stack's word on whether a claim is due. Refresh does all of the
 * drawing and can run any number of times. The two queries at the end read the answer back from
 * what is on display, so they are current only as of the last Refresh.
 */
#include "ui/popups/internal/ItemDailyReward.h"

#include <string>

#include "data/DailyRewardSO.h"
#include "data/GameCatalogs.h"
#include "data/PlayerDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "ui/popups/CharacterPortraits.h"
#include "uiframework/UIManagerStack.h"

namespace {
constexpr int kTrack = 1;
}

void ItemDailyReward::Register(engine::ComponentRegistry& registry) {
    registry.Register<ItemDailyReward>("ItemDailyReward")
        .Field("idItem", &ItemDailyReward::idItem)
        .Field("imgReward", &ItemDailyReward::imgReward)
        .Field("iconCharacter", &ItemDailyReward::iconCharacter)
        .Field("spriteUnlock", &ItemDailyReward::spriteUnlock)
        .Field("layer", &ItemDailyReward::layer)
        .Field("lockItem", &ItemDailyReward::lockItem)
        .Field("txtReward", &ItemDailyReward::txtReward);
}

void ItemDailyReward::OnEnable() {
    Refresh();
}

void ItemDailyReward::Refresh() {
    // The plain background is remembered before the code below can replace it. Without the empty
    // check, a later Refresh could store the highlighted sprite as the plain one.
    if (auto* background = layer.Get(); background && spriteLayer_.empty())
        spriteLayer_ = background->Sprite();
    if (const Reward* reward = GameCatalogs::DailyReward().GetDailyReward(kTrack, idItem)) {
        // The picture takes precedence: the character is dressed only when no picture is set on
        // this item.
        if (auto* picture = imgReward.Get()) {
            picture->SetSprite(reward->sprite);
            if (auto* label = txtReward.Get(); label && !reward->nameReward.empty()) {
                label->SetText("+" + std::to_string(reward->cost));
            }
        } else if (iconCharacter) {
            CharacterPortraits::ShowSkin(iconCharacter.Get(), reward->nameReward);
        }
    }
    PlayerDataManager* data = PlayerDataManager::Instance();
    UIManagerStack* stack = UIManagerStack::Instance();
    const bool due = stack && stack->ReceivingTime();
    const bool claimed = data && data->IsRewardItemUnlocked(idItem);
    // With the stored day at 3 and a claim due, days 1 to 3 are highlighted and day 4 stays plain.
    // With none due, only claimed days are highlighted. Without player data both flags are false.
    const bool reached = data && data->ItemDailyRewardSubmit() >= idItem;
    if (auto* background = layer.Get())
        background->SetSprite((due && reached) || claimed ? spriteUnlock : spriteLayer_);
    // Despite its name, this object is shown on claimed days and hidden on the others.
    if (lockItem)
        lockItem->SetActive(claimed);
}

// Compares sprite names, so it can tell the two states apart only while the highlighted and plain
// sprites differ.
bool ItemDailyReward::IsHighlighted() const {
    return layer && layer->Sprite() == spriteUnlock;
}
bool ItemDailyReward::IsMarkedClaimed() const {
    return lockItem && lockItem->ActiveSelf();
}
