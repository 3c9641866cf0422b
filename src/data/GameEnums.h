#pragma once

// The game's shared enumerations. Values are stored and compared as numbers,
// so they never change.

enum class GameState { LOBBY = 0, IN_GAME = 1, END_GAME = 2 };

// Normal levels are played in order; Mode levels are the timed mazes.
enum class LevelType { Normal = 0, Mode = 1, Bonus = 2 };

enum class LevelResult { NotDecided = 0, Win = 1, Lose = 2 };

// As logs and the headless tools spell it.
constexpr const char* LevelResultName(LevelResult result) {
    switch (result) {
        case LevelResult::Win:
            return "Win";
        case LevelResult::Lose:
            return "Lose";
        case LevelResult::NotDecided:
            break;
    }
    return "NotDecided";
}

// Of a character, a toilet and a drawing; an OTHER toilet takes either character.
enum class GenderType { MEN = 0, GIRL = 1, OTHER = 2 };

// A Normal character walks once every character has a line; a Mode character
// walks each drawn leg as soon as the finger is released.
enum class CharacterType { Normal = 0, Mode = 1 };

enum class ItemGenderType { MEN = 0, GIRL = 1 };

enum class EquipmentType { SKIN = 0, TOILET = 1 };

enum class UnlockSkinType { NONE = 0, REWARD = 2, SPIN = 4, COIN = 8, VIDEO = 16 };

enum class RewardType { Coin = 0, Skin = 1, Gift = 2 };

enum class GameSound {
    BGM = 0,
    Footstep = 1,
    Spin = 2,
    Lobby = 3,
    ClockTick = 4,
    RewardClick = 5,
    Oof = 6,
    Punch = 7,
    Wow = 8,
    Ding = 9,
    Running = 10,
    Fart = 11,
    CollectCoin = 12,
    CollectCoin1 = 13,
    SubwayCoin = 14,
};

enum class TypeSoundIngame { NONE = 0, PICK_COIN = 1, COLLECT_SPEED = 2 };

// Names screens for analytics only; templates are opened by their own numbers.
enum class ScreenNameType {
    POPUP_WIN = 0,
    POPUP_LOSE = 1,
    POPUP_NO_INTERNET = 2,
    POPUP_BONUS_LEVEL = 3,
    POPUP_CHOOSE_TOILET = 4,
    POPUP_RATE = 5,
    POPUP_SETTING = 6,
    POPUP_SHOP = 7,
    POPUP_SUGGEST_SPECIAL_MODE = 8,
    POPUP_TOILET_BUILD = 9,
    POPUP_UNLOCK_NEW_ITEM = 10,
    POPUP_WORLD_MAP = 11,
    UI_GAMEPLAY = 12,
    UI_GAMEHOME = 13,
    POPUP_DAILY_REWARD = 14,
    POPUP_CONGRATULATION = 15,
};
