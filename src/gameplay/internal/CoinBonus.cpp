/*
 * Lets a character collect the coin by contact: the object is destroyed, a sound plays and
 * GOLD_BONUS is added to the GameManager's running coinBonus.
 */
#include "gameplay/internal/CoinBonus.h"

#include "data/Constants.h"
#include "data/GameEnums.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "gameplay/internal/GameplayServices.h"
#include "gameplay/internal/LevelContract.h"
#include "level/GameManager.h"

void CoinBonus::Register(engine::ComponentRegistry& registry) {
    registry.Register<CoinBonus>("CoinBonus");
}

void CoinBonus::OnTriggerEnter(engine::Collider& other) {
    if (!LevelContract::IsCharacterTag(other.Object().Tag())) {
        return;
    }
    // Both characters may touch it in the same step; the coin counts once.
    if (IsDestroyRequested()) {
        return;
    }
    // Requested before anything is paid out, so a second contact in the same step stops at the
    // check above.
    GetWorld().Destroy(Object());
    GameplayServices::PlaySound(GameSound::SubwayCoin);
    if (GameManager* game = GameManager::Instance()) {
        game->coinBonus += Constants::GOLD_BONUS;
    }
}
