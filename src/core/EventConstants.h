/*
 * Gives each bus event one compile-time name, so that emitters and listeners share a constant
 * instead of repeating a literal. The views point at string literals and stay valid for the whole
 * run. A new event needs its constant, its entry in All and a larger array size: with 38 kept, a
 * 39th entry does not compile, while a size larger than the list leaves empty names at the end.
 */
#pragma once

#include <array>
#include <string_view>

// Every event name the game emits or listens to. No event carries
// arguments; the one datum that travels with an event is the reason of a lost
// level, left on the data board under CHECK_LOSE ("collision", "Trap" or
// "TimeUp") before "checkLose" is emitted.
class EventConstants {
public:
    static constexpr std::string_view END_DISTANCE_LINE = "endDistanceLine";
    static constexpr std::string_view CHECK_WIN = "checkWin";
    static constexpr std::string_view CHECK_WIN_SPAWN_FX = "checkWinSpawnFx";
    // The same text keys both the event and its reason. EventManager keeps listeners and data in
    // separate tables, so StopAll leaves the reason in place until the data is cleared or
    // overwritten.
    static constexpr std::string_view CHECK_LOSE = "checkLose";
    static constexpr std::string_view END_GAME = "endGame";
    static constexpr std::string_view INCREASE_REWARD_UNLOCK = "increaseRewardUnlock";
    static constexpr std::string_view MOVE_PLAYER = "movePlayer";
    // The text has a small l in "line", so spelling it by the pattern of the other names would
    // give a different event.
    static constexpr std::string_view MOUSE_UP_LINE = "mouseUpline";
    static constexpr std::string_view ACTIVE_LINE = "activeLine";
    static constexpr std::string_view CHECK_MOUSE_UP = "checkMouseUp";
    static constexpr std::string_view NO_MOVE = "noMove";
    // Written with a small h, unlike "activeHandHint" below.
    static constexpr std::string_view ACTIVE_HINT = "activehint";
    static constexpr std::string_view ACTIVE_HAND_HINT = "activeHandHint";
    static constexpr std::string_view COMPLETE_DRAWING = "completeDrawing";
    static constexpr std::string_view CHANGE_TOILET_SKIN = "changeToiletSkin";
    static constexpr std::string_view UPDATE_TXTLEVEL_GAMEPLAY = "updateTxtLevelGamePlay";
    static constexpr std::string_view UPDATE_TXTCOIN = "updateTxtCoin";
    static constexpr std::string_view END_LINE_PULL_FX = "endLinePullFx";
    // Another text with a small l after the first word.
    static constexpr std::string_view REMOVE_LINE_ACTIVE = "removelineActive";
    static constexpr std::string_view SHOW_FX = "showFx";
    // The text ends in "Setting", which the constant's name leaves out; the sound event below does
    // the same.
    static constexpr std::string_view UPDATE_VOL_MUSIC = "updateVolMusicSetting";
    static constexpr std::string_view UPDATE_VOL_SOUND = "updateVolSoundSetting";
    static constexpr std::string_view CREATE_LINE = "createLine";
    static constexpr std::string_view ACTIVE_ALL_TOILET = "activeAllToilet";
    static constexpr std::string_view CHANGE_ALL_TOILET = "changeAllToilet";
    static constexpr std::string_view IS_NO_ADS = "isNoAds";
    // This pair drops "Shop" from its text, while the next pair keeps it.
    static constexpr std::string_view ACTIVE_TOILET_SKIN_SHOP1 = "activeToiletSkin1";
    static constexpr std::string_view ACTIVE_TOILET_SKIN_SHOP2 = "activeToiletSkin2";
    static constexpr std::string_view ACTIVE_SKIN_SHOP1 = "activeSkinShop1";
    static constexpr std::string_view ACTIVE_SKIN_SHOP2 = "activeSkinShop2";
    static constexpr std::string_view CHANGE_TEXT_LEVEL = "changeTextLevel";
    static constexpr std::string_view CHANGE_TEXT_TIME_LEVEL_MODE = "changeTextTimeLevelMode";
    static constexpr std::string_view CHECK_COLLISION_WOOD = "checkCollisionWood";
    // This text holds '_', which EventManager also uses to pick out target names. It has no
    // ##name##, ##tag## or ##layer## part, so a filter with a rule on one of these cannot match
    // it.
    static constexpr std::string_view REVIVE_PLAYER = "revive_player";
    static constexpr std::string_view CHECK_COLLISION_EXIT_WOOD = "check_collision_exit_wood";
    static constexpr std::string_view ADD_POINT_LINE = "add_point_line";
    // Here the text is the constant's own name in capitals.
    static constexpr std::string_view CHANGE_SKIN_CHARACTER = "CHANGE_SKIN_CHARACTER";
    // A stroke of a Normal character was released without completing its line.
    static constexpr std::string_view STROKE_FAILED = "strokeFailed";

    // The whole vocabulary, in the order above.
    static constexpr std::array<std::string_view, 38> All = {
        END_DISTANCE_LINE,
        CHECK_WIN,
        CHECK_WIN_SPAWN_FX,
        CHECK_LOSE,
        END_GAME,
        INCREASE_REWARD_UNLOCK,
        MOVE_PLAYER,
        MOUSE_UP_LINE,
        ACTIVE_LINE,
        CHECK_MOUSE_UP,
        NO_MOVE,
        ACTIVE_HINT,
        ACTIVE_HAND_HINT,
        COMPLETE_DRAWING,
        CHANGE_TOILET_SKIN,
        UPDATE_TXTLEVEL_GAMEPLAY,
        UPDATE_TXTCOIN,
        END_LINE_PULL_FX,
        REMOVE_LINE_ACTIVE,
        SHOW_FX,
        UPDATE_VOL_MUSIC,
        UPDATE_VOL_SOUND,
        CREATE_LINE,
        ACTIVE_ALL_TOILET,
        CHANGE_ALL_TOILET,
        IS_NO_ADS,
        ACTIVE_TOILET_SKIN_SHOP1,
        ACTIVE_TOILET_SKIN_SHOP2,
        ACTIVE_SKIN_SHOP1,
        ACTIVE_SKIN_SHOP2,
        CHANGE_TEXT_LEVEL,
        CHANGE_TEXT_TIME_LEVEL_MODE,
        CHECK_COLLISION_WOOD,
        REVIVE_PLAYER,
        CHECK_COLLISION_EXIT_WOOD,
        ADD_POINT_LINE,
        CHANGE_SKIN_CHARACTER,
        STROKE_FAILED,
    };
};
