#pragma once

#include <vector>

// The skins the player has been given, in the order they came.
struct DataUnlock {
    std::vector<int> listShop;
};
