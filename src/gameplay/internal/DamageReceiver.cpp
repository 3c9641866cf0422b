/*
 * Ends the level when a character's trigger is entered. OnTriggerEnter picks the cry and the
 * reason from the other object's tag, and Die plays the effects, emits the events and then marks
 * the GameManager as lost and ended.
 */
#include "gameplay/internal/DamageReceiver.h"

#include <string>

#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "engine/anim/AnimatorComponent.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "gameplay/internal/GameplayServices.h"
#include "gameplay/internal/LevelContract.h"
#include "level/GameManager.h"
#include "services/devices/VibrateUtil.h"

void DamageReceiver::Register(engine::ComponentRegistry& registry) {
    registry.Register<DamageReceiver>("DamageReceiver").Field("anim", &DamageReceiver::anim);
}

void DamageReceiver::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& hit = other.Object();
    // Contacts with other tags, such as "Wood" or "Gift", match neither branch and do nothing.
    if (LevelContract::IsCharacterTag(hit.Tag())) {
        Die(GameSound::Oof, REASON_COLLISION);
    } else if (hit.CompareTag(LevelContract::TAG_TRAP)) {
        Die(GameSound::Punch, REASON_TRAP);
    }
}

void DamageReceiver::Die(GameSound cry, std::string_view reason) {
    if (engine::AnimatorComponent* animator = anim.Get(); animator && animator->GetAnimator()) {
        animator->SetTrigger("Die");
    }
    GameplayServices::StopSound(GameSound::Running);
    GameplayServices::PlaySound(cry);
    VibrateUtil::VibrateMedium();
    // The reason is stored under the event's own name before CHECK_LOSE is emitted, so a listener
    // can read it there.
    EventManager::SetData(EventConstants::CHECK_LOSE, std::string(reason));
    EventManager::EmitEvent(EventConstants::NO_MOVE);
    EventManager::EmitEvent(EventConstants::CHECK_LOSE);
    if (GameManager* game = GameManager::Instance()) {
        game->isLose = true;
        game->isEndGame = true;
    }
}
