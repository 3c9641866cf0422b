/*
 * Loads the daily-reward catalog, finds a set by its index field and a day by its position within
 * that set. GetDailyReward goes through GetListDailyReward, so a missing set is logged there and
 * logged once.
 */
#include "data/DailyRewardSO.h"

#include <string>

#include "data/CatalogParser.h"
#include "engine/log/Log.h"

std::unique_ptr<DailyRewardSO> DailyRewardSO::LoadFile(const std::filesystem::path& file) {
    std::string error;
    std::optional<std::vector<RewardData>> sets;
    // When reading fails, sets stays empty and error keeps the reason, so both kinds of failure
    // end in the branch below.
    if (std::optional<std::string> text = CatalogParser::ReadFile(file, error)) {
        sets = CatalogParser::ParseDailyReward(*text, file.string(), error);
    }
    if (!sets) {
        engine::Log::Error("Daily reward catalog refused, no rewards are offered: " + error);
        return std::make_unique<DailyRewardSO>();
    }
    return std::make_unique<DailyRewardSO>(std::move(*sets));
}

const std::vector<Reward>* DailyRewardSO::GetListDailyReward(int _index) const {
    for (const RewardData& set : listReward) {
        if (set.index == _index) {
            return &set.rewards;
        }
    }
    engine::Log::Error("Daily reward set " + std::to_string(_index) + " is not in the catalog");
    return nullptr;
}

const Reward* DailyRewardSO::GetDailyReward(int _index, int indexItem) const {
    const std::vector<Reward>* rewards = GetListDailyReward(_index);
    if (!rewards) {
        return nullptr;
    }
    // Days count from 0, so a seven-day set accepts 0 to 6. Testing for negatives first keeps the
    // later conversion to size_t from wrapping.
    if (indexItem < 0 || indexItem >= static_cast<int>(rewards->size())) {
        engine::Log::Error("Daily reward set " + std::to_string(_index) + " has no day " +
                           std::to_string(indexItem));
        return nullptr;
    }
    return &(*rewards)[static_cast<std::size_t>(indexItem)];
}
