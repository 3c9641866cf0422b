#pragma once

#include <array>
#include <string_view>

#include "data/GameEnums.h"

class PlayerDataManager;

// What tells a skin tile from a toilet tile: its catalog list, the stored
// slots of the man's and the girl's choice, the events that say the choice
// was made elsewhere, and the store operations of ownership and counting.
// Indexed by ItemGenderType (MEN = 0, GIRL = 1).
struct ShopItemKind {
    EquipmentType equipment = EquipmentType::SKIN;
    std::array<std::string_view, 2> prefix;  // "choose_item_" + prefix holds the tile's idItem
    std::array<std::string_view, 2> event;   // the choice was made elsewhere
    std::string_view category;               // the analytics category of a purchase
    std::string_view newRecordPrefix;        // before the id in the "newly bought" record
    bool (PlayerDataManager::*isOwned)(int) const = nullptr;
    void (PlayerDataManager::*setOwned)(int) = nullptr;
    int (PlayerDataManager::*unlocks)() const = nullptr;
    void (PlayerDataManager::*setUnlocks)(int) = nullptr;
    std::array<void (PlayerDataManager::*)(std::string_view), 2> setEquipped{};
};
