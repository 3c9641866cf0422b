/*
 * Fills the engine's ComponentRegistry with the player data component and with a table of text
 * names and values for each game enum. The names are string literals, so renaming a C++ enumerator
 * does not change the text registered for it.
 */
#include "data/DataComponents.h"

#include "data/GameEnums.h"
#include "data/PlayerDataManager.h"
#include "engine/runtime/ComponentRegistry.h"

void RegisterDataComponents(engine::ComponentRegistry& registry) {
    registry.Register<PlayerDataManager>("PlayerDataManager");
}

// The tables are kept by hand: a new enumerator has no registered name until it is added here.
void RegisterGameEnums(engine::ComponentRegistry& registry) {
    registry.RegisterEnum<GameState>(
        "GameState",
        {{"LOBBY", GameState::LOBBY}, {"IN_GAME", GameState::IN_GAME}, {"END_GAME", GameState::END_GAME}});
    registry.RegisterEnum<LevelType>(
        "LevelType", {{"Normal", LevelType::Normal}, {"Mode", LevelType::Mode}, {"Bonus", LevelType::Bonus}});
    registry.RegisterEnum<LevelResult>(
        "LevelResult",
        {{"NotDecided", LevelResult::NotDecided}, {"Win", LevelResult::Win}, {"Lose", LevelResult::Lose}});
    registry.RegisterEnum<GenderType>(
        "GenderType", {{"MEN", GenderType::MEN}, {"GIRL", GenderType::GIRL}, {"OTHER", GenderType::OTHER}});
    registry.RegisterEnum<CharacterType>("CharacterType",
                                         {{"Normal", CharacterType::Normal}, {"Mode", CharacterType::Mode}});
    // A separate C++ type from GenderType although both have MEN and GIRL; it has no OTHER entry,
    // so the two tables cannot be shared.
    registry.RegisterEnum<ItemGenderType>("ItemGenderType",
                                          {{"MEN", ItemGenderType::MEN}, {"GIRL", ItemGenderType::GIRL}});
    registry.RegisterEnum<EquipmentType>("EquipmentType",
                                         {{"SKIN", EquipmentType::SKIN}, {"TOILET", EquipmentType::TOILET}});
    // CatalogParser has its own tables for this enum, ItemGenderType and RewardType. Nothing links
    // them to these, so a renamed or added value must be entered in both places.
    registry.RegisterEnum<UnlockSkinType>("UnlockSkinType", {{"NONE", UnlockSkinType::NONE},
                                                             {"REWARD", UnlockSkinType::REWARD},
                                                             {"SPIN", UnlockSkinType::SPIN},
                                                             {"COIN", UnlockSkinType::COIN},
                                                             {"VIDEO", UnlockSkinType::VIDEO}});
    registry.RegisterEnum<RewardType>(
        "RewardType", {{"Coin", RewardType::Coin}, {"Skin", RewardType::Skin}, {"Gift", RewardType::Gift}});
    registry.RegisterEnum<TypeSoundIngame>("TypeSoundIngame",
                                           {{"NONE", TypeSoundIngame::NONE},
                                            {"PICK_COIN", TypeSoundIngame::PICK_COIN},
                                            {"COLLECT_SPEED", TypeSoundIngame::COLLECT_SPEED}});
}
