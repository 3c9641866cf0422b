#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/Ref.h"
#include "uiframework/UIGameCtrl.h"

namespace engine {
class Button;
class ComponentRegistry;
class GameObject;
}  // namespace engine

// The star-rating prompt (template 11), offered every fifth normal level
// until a rating is submitted. `starsHolder` holds the five stars, named
// "<anything>_<index>" (0..4), each with its filled picture as first child
// and a Button that rates with it. Submitting records the rating; five
// stars also open the game's store page (`storeUrl`).
//
// Button commands: "SubmitGame", "BackGame"; the stars are bound by code.
class StarsPopup : public UIGameCtrl<StarsPopup> {
public:
    static constexpr int kTopStar = 4;

    static void Register(engine::ComponentRegistry& registry);

    void StarClicked(engine::GameObject& star);
    void SubmitGame();
    void BackGame();
    bool OpenUrl() const { return openUrl; }

    // The star index in `name`: the decimal number after the first '_'.
    static std::optional<int> StarIndex(std::string_view name);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnUiCommand(std::string_view command) override;

private:
    void BindStars();
    void ShowFilled(int upToPosition);

    engine::Ref<engine::GameObject> starsHolder;
    engine::Ref<engine::Button> send;
    std::string storeUrl;
    bool openUrl = false;
};
