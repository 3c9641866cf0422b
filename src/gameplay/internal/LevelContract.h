#pragma once

#include <string_view>

// The tags, layers and object names that level templates and the gameplay
// code agree on. A level that uses other spellings simply does not work, so
// both sides read them from here and the level validator checks them.
class LevelContract {
public:
    static constexpr std::string_view TAG_MEN = "Men";
    static constexpr std::string_view TAG_GIRL = "Girl";
    static constexpr std::string_view TAG_TRAP = "Trap";
    static constexpr std::string_view TAG_WOOD = "Wood";
    static constexpr std::string_view TAG_TOILET = "Toilet";
    static constexpr std::string_view TAG_TOILET_MEN = "ToiletMen";
    static constexpr std::string_view TAG_TOILET_GIRL = "ToiletGirl";
    static constexpr std::string_view TAG_ROCK_MOVE = "RockMove";
    static constexpr std::string_view TAG_TELEPORT = "Teleport";
    static constexpr std::string_view TAG_GIFT = "Gift";

    static constexpr std::string_view LAYER_PLAYER = "Player";
    static constexpr std::string_view LAYER_TOILET = "Toilet";

    static constexpr std::string_view NAME_TOILET_MEN = "ToiletMen";
    static constexpr std::string_view NAME_TOILET_MEN2 = "ToiletMen2";
    static constexpr std::string_view NAME_TOILET_GIRL = "ToiletGirl";
    static constexpr std::string_view NAME_TOILET_GIRL2 = "ToiletGirl2";

    // A character's own tag.
    static bool IsCharacterTag(std::string_view tag) { return tag == TAG_MEN || tag == TAG_GIRL; }
};
