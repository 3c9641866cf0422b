#pragma once

#include <string>
#include <string_view>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UiCommandReceiver.h"

namespace engine {
class Button;
class ComponentRegistry;
class GameObject;
class UiImage;
class UiText;
}  // namespace engine

// One button of the world map: a normal level by number. Levels up to the
// player's current one are open; the ones above show a lock and ignore
// presses. A press on an open one leaves the map and home for the gameplay
// screen and starts that level as picked on the map.
//
// Button command: "PlayGameToLevel".
class ItemLevel : public engine::Component, public engine::UiCommandReceiver {
public:
    static void Register(engine::ComponentRegistry& registry);

    void SetId(int level) { idbtn = level; }
    int Id() const { return idbtn; }
    bool IsOpen() const;
    void PlayGameToLevel();

    void Start() override;
    void Update() override;
    void OnUiCommand(std::string_view command) override;

private:
    void Refresh();

    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::UiText> _txtBtn;
    engine::Ref<engine::GameObject> _unlock;
    std::string spriteUnlock;
    std::string spriteLock;
    engine::Ref<engine::UiImage> imgbtn;
    int idbtn = 0;
};
