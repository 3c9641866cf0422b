/*
 * Shows one numbered level button as open or locked and, when an open one is pressed, leaves the
 * menus and starts that level. Refresh compares the number on the label with the player's progress
 * every frame, so new progress shows without any event. The lock object's active state is then the
 * one record of the result, and a press is checked against it.
 */
#include "ui/popups/internal/ItemLevel.h"

#include <charconv>

#include "data/PlayerDataManager.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "level/LevelController.h"
#include "level/LevelLoader.h"
#include "uiframework/UIManager.h"

void ItemLevel::Register(engine::ComponentRegistry& registry) {
    registry.Register<ItemLevel>("ItemLevel")
        .Field("_btn", &ItemLevel::_btn)
        .Field("_txtBtn", &ItemLevel::_txtBtn)
        .Field("_unlock", &ItemLevel::_unlock)
        .Field("spriteUnlock", &ItemLevel::spriteUnlock)
        .Field("spriteLock", &ItemLevel::spriteLock)
        .Field("imgbtn", &ItemLevel::imgbtn)
        .Field("idbtn", &ItemLevel::idbtn);
}

// The label is written before Refresh, which parses its number from there. This is the only place
// that writes it, so SetId has to be called before Start for the label and the started level to
// agree.
void ItemLevel::Start() {
    if (auto* label = _txtBtn.Get())
        label->SetText(std::to_string(idbtn));
    Object().GetTransform().SetLocalScale({1.0f, 1.0f});
    Refresh();
}

void ItemLevel::Update() {
    Refresh();
}

// The number is read back from the label, as the face follows what it shows.
void ItemLevel::Refresh() {
    int level = 0;
    if (const auto* label = _txtBtn.Get()) {
        const std::string& text = label->Text();
        // Text that doesn't begin with a number leaves level at 0, which counts as open.
        std::from_chars(text.data(), text.data() + text.size(), level);
    }
    PlayerDataManager* data = PlayerDataManager::Instance();
    // The current level itself is open: at 7, button 7 is open and button 8 is locked. Without
    // player data the limit is 1.
    const int reached = data ? data->GetDataLevelGame() : 1;
    engine::UiImage* face = imgbtn.Get();
    if (level > reached) {
        if (face)
            face->SetSprite(spriteLock);
        // An active _unlock object means the level is locked, the reverse of what its name
        // suggests.
        if (_unlock)
            _unlock->SetActive(true);
        return;
    }
    if (_unlock)
        _unlock->SetActive(false);
    if (face)
        face->SetSprite(spriteUnlock);
}

// Relies on Refresh having set the lock object. A button without one counts as open.
bool ItemLevel::IsOpen() const {
    return !_unlock || !_unlock->ActiveSelf();
}

void ItemLevel::OnUiCommand(std::string_view command) {
    if (command == "PlayGameToLevel")
        PlayGameToLevel();
}

void ItemLevel::PlayGameToLevel() {
    if (!IsOpen())
        return;
    UIManager* ui = UIManager::Instance();
    if (!ui)
        return;
    ui->OnBackPressed();  // the world map and the home screen
    ui->OpenUIGamePlay();
    if (LevelController* level = LevelController::Instance()) {
        // The pick is handed over before StartGamePlay, so it is already in place when the level
        // starts.
        level->isChoosingLevel = true;
        level->LevelPicker = idbtn;
    }
    LevelLoader::StartGamePlay();
}
