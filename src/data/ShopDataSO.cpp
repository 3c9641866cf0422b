/*
 * Loads the shop catalog and answers filtered queries over it. LoadFile reads and parses the file
 * into a map from equipment type to item list, and the queries run Fill with their own predicate
 * and member buffer. Fill copies the matching items, so changing a result leaves the catalog
 * untouched.
 */
#include "data/ShopDataSO.h"

#include "data/CatalogParser.h"
#include "engine/log/Log.h"

namespace {

const char* TypeName(EquipmentType type) {
    return type == EquipmentType::SKIN ? "SKIN" : "TOILET";
}

// NONE marks an item that the coin-and-reward queries and the two gender queries leave out.
bool Offered(const ShopData& item) {
    return item.unlockSkinType != UnlockSkinType::NONE;
}

}  // namespace

std::unique_ptr<ShopDataSO> ShopDataSO::LoadFile(const std::filesystem::path& file) {
    std::string error;
    std::optional<ShopMap> map;
    // Reading and parsing write to the same error string, so whichever step fails supplies the
    // reason logged below. A failed read leaves the map unset and skips the parser.
    if (std::optional<std::string> text = CatalogParser::ReadFile(file, error)) {
        map = CatalogParser::ParseShop(*text, file.string(), error);
    }
    if (!map) {
        engine::Log::Error("Shop catalog refused, the shop is empty: " + error);
        return std::make_unique<ShopDataSO>();
    }
    return std::make_unique<ShopDataSO>(std::move(*map));
}

const std::vector<ShopData>* ShopDataSO::GetDataShop(EquipmentType typeEquipment) const {
    auto it = shopData_.find(typeEquipment);
    if (it == shopData_.end()) {
        engine::Log::Error(std::string("Value of type ") + TypeName(typeEquipment) +
                           " has not been assigned to ShopDataSO");
        return nullptr;
    }
    return &it->second;
}

// Copies the items that pass `keep` into `buffer` in catalog order and returns its address. A type
// whose list has no match gives an empty vector, not null.
template <typename Keep>
std::vector<ShopData>* ShopDataSO::Fill(std::vector<ShopData>& buffer, EquipmentType typeEquipment,
                                        Keep keep) const {
    // Cleared before the lookup, so an unknown type does not leave the previous result behind.
    buffer.clear();
    auto it = shopData_.find(typeEquipment);
    if (it == shopData_.end()) {
        return nullptr;
    }
    for (const ShopData& item : it->second) {
        if (keep(item)) {
            buffer.push_back(item);
        }
    }
    return &buffer;
}

// The argument picks the list to search, not the method name. This query and the toilet one below
// share a filter and differ only in the buffer they fill.
std::vector<ShopData>* ShopDataSO::GetDataSkinByUnlockRewardAndCoin(EquipmentType typeEquipment) {
    return Fill(listDataSkinShopRewardAndCoin, typeEquipment, Offered);
}

std::vector<ShopData>* ShopDataSO::GetDataToiletByUnlockRewardAndCoin(EquipmentType typeEquipment) {
    return Fill(listDataToiletShopRewardAndCoin, typeEquipment, Offered);
}

// Men and girl results have separate buffers, so a caller can hold both at once.
std::vector<ShopData>* ShopDataSO::GetDataToiletByUnlockRewardMen(EquipmentType typeEquipment,
                                                                  UnlockSkinType /*unlockType*/) {
    return Fill(listDataToiletShopReward1, typeEquipment,
                [](const ShopData& item) { return Offered(item) && item.genderType == ItemGenderType::MEN; });
}

std::vector<ShopData>* ShopDataSO::GetDataToiletByUnlockRewardGirl(EquipmentType typeEquipment,
                                                                   UnlockSkinType /*unlockType*/) {
    return Fill(listDataToiletShopReward2, typeEquipment, [](const ShopData& item) {
        return Offered(item) && item.genderType == ItemGenderType::GIRL;
    });
}

// Matches the unlock type exactly and skips the Offered test, so passing NONE returns the very
// items the other queries drop.
std::vector<ShopData>* ShopDataSO::GetDataSkinByUnlockReward(EquipmentType typeEquipment,
                                                             UnlockSkinType unlockType) {
    return Fill(listDataSkinShopReward, typeEquipment,
                [unlockType](const ShopData& item) { return item.unlockSkinType == unlockType; });
}
