/*
 * Starts a maze level straight from the offer: PlayNow updates the stored maze flag, switches
 * GameManager to play mode, starts the level and then closes.
 */
#include "ui/popups/PopupSuggestSpecial.h"

#include "data/GameEnums.h"
#include "level/GameManager.h"

void PopupSuggestSpecial::Register(engine::ComponentRegistry& registry) {
    auto fields = registry.Register<PopupSuggestSpecial>("PopupSuggestSpecial");
    RegisterFields(fields);
}

void PopupSuggestSpecial::OnUiCommand(std::string_view command) {
    if (command == "PlayNow") {
        PlayNow();
    } else {
        SuggestionPopup<PopupSuggestSpecial>::OnUiCommand(command);
    }
}

void PopupSuggestSpecial::PlayNow() {
    if (PlayerDataManager* data = PlayerDataManager::Instance())
        data->SetIsOpenMazeMode(false);
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    // PopupWin::NextGame reads this flag to go on with maze levels.
    gm->isPlayMode = true;
    gm->PlayLevelModeAndBonus(LevelType::Mode);
    CloseWithWinPopup();
}
