#pragma once

// Economy and content sizes. The screens use them as plain numbers, so a
// change here must match the catalogs (content/catalogs) and the levels.
class Constants {
public:
    Constants() = delete;

    static constexpr int GOLD_WIN = 20;                   // a won level, on top of the coins picked up
    static constexpr int GOLD_BONUS = 5;                  // each bonus coin picked up in a level
    static constexpr int GOLD_WIN_REWARD = 50;            // the fixed ad-paid grants
    static constexpr int GOLD_GIFT_REWARD = 200;          // a daily-reward day that is not a skin
    static constexpr int GOLD_DAILY_REWARD = 100;         // a skin day claimed doubled
    static constexpr float REVIVE_CHOOSING_TIME = 10.0f;  // seconds

    static constexpr int TOTAL_GAME_LEVEL = 90;
    static constexpr int TOTAL_GAME_LEVEL_BONUS = 12;
    static constexpr int TOTAL_GAME_LEVEL_MODE = 10;
    static constexpr int TOTAL_SKIN_SHOP = 18;
    static constexpr int TOTAL_TOILET_SHOP = 16;
    static constexpr int TOTAL_TOILET_MEN_SHOP = 8;
    static constexpr int TOTAL_TOILET_GIRL_SHOP = 8;
};
