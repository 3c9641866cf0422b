#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "data/RewardData.h"

// The daily-reward catalog: sets of seven days; every screen asks for set 1.
class DailyRewardSO {
public:
    static constexpr std::string_view _Prefix = "DailyReward_";
    static constexpr const char* kFile = "catalogs/daily_reward.json";

    DailyRewardSO() = default;
    explicit DailyRewardSO(std::vector<RewardData> listReward) : listReward(std::move(listReward)) {}

    // Never null: a missing or refused file is logged and gives an empty catalog.
    static std::unique_ptr<DailyRewardSO> LoadFile(const std::filesystem::path& file);

    // Day `indexItem` of the first set numbered `_index`; null, with an
    // error naming both, when either is missing.
    const Reward* GetDailyReward(int _index, int indexItem) const;
    const std::vector<Reward>* GetListDailyReward(int _index) const;

    const std::vector<RewardData>& ListReward() const { return listReward; }

private:
    std::vector<RewardData> listReward;
};
