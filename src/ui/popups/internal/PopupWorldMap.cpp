/*
 * Fills a container with one button per level when the popup wakes, and scrolls to the player's
 * level when it is enabled. CreateButtons() appends to buttons_ in level order, Button() turns a
 * level number into an index of that list, and ShowCurrentLevel() depends on both, so the buttons
 * have to exist before the first scroll.
 */
#include "ui/popups/internal/PopupWorldMap.h"

#include <algorithm>
#include <memory>

#include "data/Constants.h"
#include "data/PlayerDataManager.h"
#include "engine/log/Log.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "ui/popups/internal/ItemLevel.h"

void PopupWorldMap::Register(engine::ComponentRegistry& registry) {
    registry.Register<PopupWorldMap>("PopupWorldMap")
        .Field("_btnLevel", &PopupWorldMap::_btnLevel)
        .Field("_container", &PopupWorldMap::_container)
        .Field("scroll", &PopupWorldMap::scroll_);
}

void PopupWorldMap::Awake() {
    UIGameCtrl<PopupWorldMap>::Awake();
    if (Instance() == this)
        CreateButtons();
}

void PopupWorldMap::CreateButtons() {
    std::shared_ptr<const engine::Template> button = _btnLevel.Get();
    engine::GameObject* container = _container.Get();
    if (!button || !container) {
        engine::Log::Error("PopupWorldMap: no level button template or container; the map stays empty");
        return;
    }
    for (int i = 1; i <= Constants::TOTAL_GAME_LEVEL; ++i) {
        engine::GameObject& instance = button->Instantiate(GetWorld(), container);
        auto* item = instance.GetComponent<ItemLevel>();
        if (!item) {
            engine::Log::Error("PopupWorldMap: the level button template has no ItemLevel");
            // The useless copy is destroyed again, and the loop ends because further copies of the
            // same template would fail in the same way.
            GetWorld().Destroy(instance);
            return;
        }
        item->SetId(i);
        _itemLevel.Reset(item);
        buttons_.emplace_back(item);
    }
}

ItemLevel* PopupWorldMap::Button(int level) const {
    // Levels count from 1 and the list from 0: level 1 is index 0, and with 90 buttons level 90 is
    // index 89, while 0 and 91 give null.
    if (level < 1 || level > static_cast<int>(buttons_.size()))
        return nullptr;
    return buttons_[level - 1].Get();
}

void PopupWorldMap::OnUiCommand(std::string_view command) {
    if (command == "BackGame") {
        BackGame();
    } else {
        UIGameCtrl<PopupWorldMap>::OnUiCommand(command);
    }
}

void PopupWorldMap::OnEnable() {
    ShowCurrentLevel();
}

// The player's level is in view at once, however far down the map it lies.
void PopupWorldMap::ShowCurrentLevel() {
    engine::ScrollView* scroll = scroll_.Get();
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!scroll || !data)
        return;
    // A stored 0 scrolls to the first button, and a number past the last level scrolls to the last
    // one.
    const int level = std::clamp(data->GetDataLevelGame(), 1, Constants::TOTAL_GAME_LEVEL);
    ItemLevel* item = Button(level);
    if (!item)
        return;
    // The grid places the buttons first, because ScrollTo() aims at the rectangle of the button.
    if (auto* grid = _container ? _container->GetComponent<engine::LayoutGroup>() : nullptr)
        grid->Arrange();
    if (auto* rect = item->Object().GetComponent<engine::RectTransform>())
        scroll->ScrollTo(*rect);
}
