/*
 * Gathers the texts under which the player's values are stored and levels are found, so that
 * readers and writers share one spelling. PlayerDataManager uses some keys whole and completes
 * others with an id or a suffix. The texts belong to the save format: change one, and a value
 * already stored under the old text is no longer found.
 */
#pragma once

#include <string>
#include <string_view>

// Storage keys and key prefixes of the player's save, the level resource
// paths, and two small text and number helpers.
class Helper {
public:
    // Everything here is static, so no object is ever made.
    Helper() = delete;

    // The three level counters have keys of their own, so progress in one level type leaves the
    // other two alone.
    static constexpr std::string_view DATA_LEVEL = "data_level";
    static constexpr std::string_view DATA_LEVEL_MODE = "data_level_mode";
    static constexpr std::string_view DATA_LEVEL_BONUS = "data_level_bonus";
    static constexpr std::string_view GOLD = "gold";
    static constexpr std::string_view KEY = "key";
    static constexpr std::string_view SOUND_SETTING = "sound_setting";
    static constexpr std::string_view MUSIC_SETTING = "music_setting";
    static constexpr std::string_view VIBRATION_SETTING = "vibration_setting";
    static constexpr std::string_view CHOOSE_LEVEL = "choose_level";
    static constexpr std::string_view MEN_SKIN = "men_skin";
    static constexpr std::string_view GIRL_SKIN = "girl_skin";
    static constexpr std::string_view MEN_TOILET = "men_toilet";
    static constexpr std::string_view GIRL_TOILET = "girl_toilet";
    static constexpr std::string_view TOTAL_REWARD_POINT = "total_reward_point";
    static constexpr std::string_view UNLOCK_SKIN_REWARD = "unlock_skin_reward";
    // PlayerDataManager treats this as a prefix too, adding the caller's suffix straight after it.
    static constexpr std::string_view STORAGE_UNLOCK_SKIN_REWARD = "storage_unlock_skin_reward";
    static constexpr std::string_view UNLOCK_TOILET_REWARD = "unlock_toilet_reward";  // + "1" / "2"
    static constexpr std::string_view UNLOCK_TOILET_SHOP = "unlock_toilet_shop";
    static constexpr std::string_view UNLOCK_SKIN_SHOP = "unlock_skin_shop";
    static constexpr std::string_view SHOW_RATE = "show_rate";
    static constexpr std::string_view COUNT_TOTAL_IN_GAME = "count_total_in_game";
    static constexpr std::string_view ITEM_DAILY_REWARD_SUBMIT = "item_daily_reward_submit";
    static constexpr std::string_view ITEM_DAILY_REWARD_SKIN_AND_GIFT = "item_daily_reward_skin_and_gift";
    static constexpr std::string_view LAST_TIME_CLAIM = "last_time_claim";
    static constexpr std::string_view SHOW_UI_CHOOSE_TOILET = "show_ui_choose_toilet";
    static constexpr std::string_view SUBMIT_RATE = "submit_rate";
    // The id follows without a separator: toilet 3 is stored under "submit_toilet3".
    static constexpr std::string_view SUBMIT_TOILET = "submit_toilet";      // + id
    static constexpr std::string_view SUBMIT_REWARD = "submit_reward";      // + day index
    static constexpr std::string_view SUBMIT_SKIN = "submit_skin";          // + id
    static constexpr std::string_view CHOOSE_ITEM_PREFIX = "choose_item_";  // + slot
    // Completed with "choose_toilet" and "unlock_skin". A new ending must not produce one of the
    // other "submit_" keys, such as "submit_rate", or two values would share one entry.
    static constexpr std::string_view SUBMIT_PREFIX = "submit_";
    static constexpr std::string_view IS_OPEN_UI_PREFIX = "is_openui_";
    static constexpr std::string_view IS_OPEN_MAZE_MODE = "is_open_maze_mode";
    static constexpr std::string_view IS_FIRST_IN_GAME = "is_first_in_game";
    static constexpr std::string_view CURRENT_LEVEL_BONUS = "current_level_bonus";

    // Resource keys of the levels; the level number is appended.
    static constexpr std::string_view PATH_LEVEL = "Level/Level_";
    // Level 5 of this type is "Level/LevelMode/LevelMode_5", with no zero padding unless the
    // caller adds it.
    static constexpr std::string_view PATH_LEVEL_MODE = "Level/LevelMode/LevelMode_";
    static constexpr std::string_view PATH_LEVEL_BONUS = "Level/LevelBonus/LevelBonus_";

    // The first run of ASCII digits in `txt` ("关卡 12" gives "12"), or "".
    static std::string SplitText(std::string_view txt);
    // Uniform in 100..249.
    static int GetRandomGoldReward();
};
