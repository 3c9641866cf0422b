/*
 * Turns a character's touch into an opened chest. The contact fires the animator trigger, plays a
 * sound and sets isOpenChest on the GameManager. Objects without a character tag are ignored.
 */
#include "gameplay/internal/ChestBonus.h"

#include "data/GameEnums.h"
#include "engine/anim/AnimatorComponent.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "gameplay/internal/GameplayServices.h"
#include "gameplay/internal/LevelContract.h"
#include "level/GameManager.h"

void ChestBonus::Register(engine::ComponentRegistry& registry) {
    registry.Register<ChestBonus>("ChestBonus").Field("anim", &ChestBonus::anim);
}

void ChestBonus::OnTriggerEnter(engine::Collider& other) {
    if (!LevelContract::IsCharacterTag(other.Object().Tag())) {
        return;
    }
    // The animation is optional: without a usable animator the sound and the flag still follow.
    if (engine::AnimatorComponent* animator = anim.Get(); animator && animator->GetAnimator()) {
        animator->SetTrigger("Open");
    }
    GameplayServices::PlaySound(GameSound::SubwayCoin);
    if (GameManager* game = GameManager::Instance()) {
        game->isOpenChest = true;
    }
}
