/*
 * Fills one registry by calling each module's registration function in turn, engine modules first.
 * It holds no state of its own, so what a registry ends up knowing depends only on these calls and
 * their order.
 */
#include "game/GameComponents.h"

#include "KorbaltFoundation/ads/RegisterKorbaltFoundationComponents.h"
#include "data/DataComponents.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/setup/EngineComponents.h"
#include "engine/ui/UiComponents.h"
#include "gameplay/GameplayComponents.h"
#include "level/LevelComponents.h"
#include "services/ServicesComponents.h"
#include "shop/ShopComponents.h"
#include "ui/popups/PopupsComponents.h"
#include "ui/screens/ScreensComponents.h"
#include "uiframework/UiFrameworkComponents.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    engine::RegisterUiComponents(registry);
    KorbaltFoundation::RegisterKorbaltFoundationComponents(registry);
    // Stays ahead of RegisterGameplayComponents, which adds GenderType and CharacterType itself
    // when it can't find them; run later, this call would meet them already registered.
    RegisterGameEnums(registry);
    RegisterDataComponents(registry);
    RegisterUiFrameworkComponents(registry);
    RegisterServicesComponents(registry);
    RegisterLevelComponents(registry);
    RegisterGameplayComponents(registry);
    RegisterScreensComponents(registry);
    RegisterPopupsComponents(registry);
    RegisterShopComponents(registry);
}
