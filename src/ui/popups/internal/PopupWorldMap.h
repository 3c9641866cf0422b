#pragma once

#include <string_view>
#include <vector>

#include "engine/runtime/Ref.h"
#include "engine/runtime/TemplateRef.h"
#include "uiframework/UIGameCtrl.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class ScrollView;
}  // namespace engine
class ItemLevel;

// The map of the 90 normal levels (template 0), opened from home: one
// button per level in a scrolled grid, open up to the player's current
// level and locked above it. It opens scrolled to the current level.
//
// Button command: "BackGame" (close).
class PopupWorldMap : public UIGameCtrl<PopupWorldMap> {
public:
    static void Register(engine::ComponentRegistry& registry);

    void BackGame() { OnBackPressed(); }
    // The button of level `level` (1..90), or null.
    ItemLevel* Button(int level) const;
    const std::vector<engine::Ref<ItemLevel>>& Buttons() const { return buttons_; }

    void Awake() override;
    void OnEnable() override;
    void OnUiCommand(std::string_view command) override;

private:
    void CreateButtons();
    void ShowCurrentLevel();

    engine::TemplateRef _btnLevel;
    engine::Ref<engine::GameObject> _container;
    engine::Ref<ItemLevel> _itemLevel;
    engine::Ref<engine::ScrollView> scroll_;
    std::vector<engine::Ref<ItemLevel>> buttons_;
};
