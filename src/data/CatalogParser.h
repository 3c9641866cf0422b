#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/BuildToilet.h"
#include "data/GameEnums.h"
#include "data/RewardData.h"
#include "data/ShopData.h"

// Reads the three content catalogs from their JSON text and checks every
// invariant the screens rely on. A catalog is taken whole or refused whole:
// a refusal leaves `error` as "<file>: <JSON path>: <reason>".
// Formats: content/catalogs/README.md.
class CatalogParser {
public:
    CatalogParser() = delete;

    using ShopMap = std::map<EquipmentType, std::vector<ShopData>>;

    static std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string& error);
    static std::optional<ShopMap> ParseShop(std::string_view text, const std::string& source,
                                            std::string& error);
    static std::optional<std::vector<RewardData>> ParseDailyReward(std::string_view text,
                                                                   const std::string& source,
                                                                   std::string& error);
    static std::optional<std::vector<BuildToilet>> ParseBuildToilet(std::string_view text,
                                                                    const std::string& source,
                                                                    std::string& error);
};
