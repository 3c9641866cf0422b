#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "data/GameEnums.h"
#include "data/ShopData.h"

// The shop catalog: every character skin and toilet skin, with its unlock
// method and price. The authored lists never change; the five queries fill
// and return their own result buffers, so a caller that keeps a result past
// the next call of the same query copies it.
class ShopDataSO {
public:
    using ShopMap = std::map<EquipmentType, std::vector<ShopData>>;

    static constexpr const char* kFile = "catalogs/shop.json";  // under the content folder

    ShopDataSO() = default;
    // Taken as given, without the checks of LoadFile (tests, tools).
    explicit ShopDataSO(ShopMap shopData) : shopData_(std::move(shopData)) {}

    // Never null: a missing or refused file is logged with the file and the
    // reason, and gives an empty catalog.
    static std::unique_ptr<ShopDataSO> LoadFile(const std::filesystem::path& file);

    // Null, with an error, when the catalog has no list of that type.
    const std::vector<ShopData>* GetDataShop(EquipmentType typeEquipment) const;

    // Null (and an empty buffer) when the type has no list.
    std::vector<ShopData>* GetDataSkinByUnlockRewardAndCoin(EquipmentType typeEquipment);
    std::vector<ShopData>* GetDataToiletByUnlockRewardAndCoin(EquipmentType typeEquipment);
    // `unlockType` does not filter: every non-NONE item of that gender.
    std::vector<ShopData>* GetDataToiletByUnlockRewardMen(EquipmentType typeEquipment,
                                                          UnlockSkinType unlockType);
    std::vector<ShopData>* GetDataToiletByUnlockRewardGirl(EquipmentType typeEquipment,
                                                           UnlockSkinType unlockType);
    std::vector<ShopData>* GetDataSkinByUnlockReward(EquipmentType typeEquipment, UnlockSkinType unlockType);

    const ShopMap& ShopDataMap() const { return shopData_; }
    bool Empty() const { return shopData_.empty(); }

private:
    template <typename Keep>
    std::vector<ShopData>* Fill(std::vector<ShopData>& buffer, EquipmentType typeEquipment, Keep keep) const;

    ShopMap shopData_;
    std::vector<ShopData> listDataSkinShopReward;
    std::vector<ShopData> listDataSkinShopRewardAndCoin;
    std::vector<ShopData> listDataToiletShopRewardAndCoin;
    std::vector<ShopData> listDataToiletShopReward1;
    std::vector<ShopData> listDataToiletShopReward2;
};
