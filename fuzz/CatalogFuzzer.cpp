// The shop, daily-reward and toilet-build catalogs, each from the same bytes.

#include <string>

#include "FuzzInput.h"
#include "data/CatalogParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    CatalogParser::ParseShop(fuzz::Text(data, size), "shop.json", error);
    CatalogParser::ParseDailyReward(fuzz::Text(data, size), "daily_reward.json", error);
    CatalogParser::ParseBuildToilet(fuzz::Text(data, size), "build_toilet.json", error);
    return 0;
}
