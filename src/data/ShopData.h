#pragma once

#include <string>

#include "data/GameEnums.h"

// One item of the shop catalog: a character skin or a toilet skin.
struct ShopData {
    int id = 0;          // its position in the list + 1; owned flag "submit_skin"/"submit_toilet" + id
    std::string name;    // skin: a skeleton skin name; toilet: a toilet atlas sprite name
    std::string sprite;  // atlas sprite shown by the unlock and reward popups ("" for none)
    ItemGenderType genderType = ItemGenderType::MEN;
    UnlockSkinType unlockSkinType = UnlockSkinType::NONE;
    std::string numberUnlockCoin = "0";  // coin price as decimal text
};
