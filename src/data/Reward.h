#pragma once

#include <string>

#include "data/GameEnums.h"

// One day of the daily reward.
struct Reward {
    int cost = 0;  // coins of the day (doubled by the doubling ad)
    RewardType rewardType = RewardType::Coin;
    ItemGenderType genderType = ItemGenderType::MEN;  // a skin day: whose skin
    int id = 0;                                       // a skin day: its shop catalog id
    std::string nameReward;                           // a skin day: its skeleton skin name
    std::string sprite;                               // atlas sprite of the day's picture
};
