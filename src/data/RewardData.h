#pragma once

#include <vector>

#include "data/Reward.h"

// One set of daily rewards, one per day from day 0.
struct RewardData {
    int index = 0;
    std::vector<Reward> rewards;
};
