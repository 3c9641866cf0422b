/*
 * Passes one registry to the Register() of the reward popups, the world map and the two item
 * types, so that templates can name them. It keeps no state of its own and has to run before a
 * template that uses these types is instantiated.
 */
#include "ui/popups/internal/RewardPopupsComponents.h"

#include "ui/popups/PopupBonusLevel.h"
#include "ui/popups/PopupChooseToilet.h"
#include "ui/popups/PopupChooseUnlockSkin.h"
#include "ui/popups/PopupCongratulationBonus.h"
#include "ui/popups/PopupDailyReward.h"
#include "ui/popups/PopupSuggestSpecial.h"
#include "ui/popups/PopupUnlockNewItem.h"
#include "ui/popups/internal/ItemDailyReward.h"
#include "ui/popups/internal/ItemLevel.h"
#include "ui/popups/internal/PopupCongratulation.h"
#include "ui/popups/internal/PopupWorldMap.h"

void RegisterRewardPopupsComponents(engine::ComponentRegistry& registry) {
    PopupUnlockNewItem::Register(registry);
    PopupChooseUnlockSkin::Register(registry);
    PopupChooseToilet::Register(registry);
    PopupBonusLevel::Register(registry);
    PopupSuggestSpecial::Register(registry);
    PopupCongratulationBonus::Register(registry);
    PopupWorldMap::Register(registry);
    // PopupWorldMap looks for this component on the buttons it creates and stops building the map
    // without it.
    ItemLevel::Register(registry);
    PopupDailyReward::Register(registry);
    ItemDailyReward::Register(registry);
    PopupCongratulation::Register(registry);
}
