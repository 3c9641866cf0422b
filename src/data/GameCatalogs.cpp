/*
 * Owns the game's three catalogs in one function-local static, built empty on first use. LoadAll
 * swaps in what the files give, and the accessors lend references. LoadAll and Clear replace the
 * owned objects, so a reference taken before either call must not be used after it.
 */
#include "data/GameCatalogs.h"

#include <memory>

#include "data/BuildToiletDataSO.h"
#include "data/DailyRewardSO.h"
#include "data/ShopDataSO.h"

namespace {

struct Loaded {
    std::unique_ptr<ShopDataSO> shop = std::make_unique<ShopDataSO>();
    std::unique_ptr<DailyRewardSO> dailyReward = std::make_unique<DailyRewardSO>();
    std::unique_ptr<BuildToiletDataSO> buildToilet = std::make_unique<BuildToiletDataSO>();
};

Loaded& Catalogs() {
    static Loaded loaded;
    return loaded;
}

}  // namespace

bool GameCatalogs::LoadAll(const std::filesystem::path& contentDir) {
    Loaded& loaded = Catalogs();
    loaded.shop = ShopDataSO::LoadFile(contentDir / ShopDataSO::kFile);
    loaded.dailyReward = DailyRewardSO::LoadFile(contentDir / DailyRewardSO::kFile);
    loaded.buildToilet = BuildToiletDataSO::LoadFile(contentDir / BuildToiletDataSO::kFile);
    // All three files are loaded before this verdict, so one refusal does not keep the others from
    // loading.
    return !loaded.shop->Empty() && !loaded.dailyReward->ListReward().empty() &&
           !loaded.buildToilet->ListBuildToilet().empty();
}

void GameCatalogs::Clear() {
    Catalogs() = Loaded{};
}

ShopDataSO& GameCatalogs::Shop() {
    return *Catalogs().shop;
}
DailyRewardSO& GameCatalogs::DailyReward() {
    return *Catalogs().dailyReward;
}
BuildToiletDataSO& GameCatalogs::BuildToilet() {
    return *Catalogs().buildToilet;
}
