#pragma once

#include <filesystem>

class BuildToiletDataSO;
class DailyRewardSO;
class ShopDataSO;

// The three catalogs of the running game, loaded once at start-up from the
// content folder. Until then, and for a catalog that was refused, the
// accessors give an empty catalog, so a screen never needs to check.
class GameCatalogs {
public:
    GameCatalogs() = delete;

    // Loads content/catalogs/*.json; false when any of them was refused
    // (each refusal is logged with its file and reason).
    static bool LoadAll(const std::filesystem::path& contentDir);
    // Back to the empty catalogs (tests).
    static void Clear();

    static ShopDataSO& Shop();
    static DailyRewardSO& DailyReward();
    static BuildToiletDataSO& BuildToilet();
};
