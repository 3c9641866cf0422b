#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/internal/DataUnlock.h"

// The list of unlocked skins, kept as JSON under "DATA_UNLOCK_SKIN"
// ({"listShop":[3,7]}). Loaded on first use, saved and flushed to disk after
// every change. A stored text that does not hold such a list is logged,
// replaced by an empty list and saved back at once.
class DataUnlockNewSkin {
public:
    DataUnlockNewSkin() = delete;

    static constexpr std::string_view kKey = "DATA_UNLOCK_SKIN";

    // A repeated id is appended again.
    static void AddListSkin(int id);
    static const std::vector<int>& GetListSkin();
    static void SaveDataUnlock();

    // Forgets the loaded list, so the next use reads the store again
    // (a store swapped by a test, a save reopened).
    static void Reload();

    static std::string ToJson(const DataUnlock& data);
    // Nothing when `text` is not an object with an integer list "listShop".
    static bool FromJson(std::string_view text, DataUnlock& out);

private:
    static DataUnlock& Data();
    static inline DataUnlock dataUnlock;
    static inline bool loaded_ = false;
};
