#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"
#include "engine/ui/UiCommandReceiver.h"
#include "uiframework/UIGameCtrl.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class UiText;
}  // namespace engine

// Tells the player, once a run, that progress may not be kept: either the
// save could not be opened (a read-only folder, a save another copy of the
// game holds) and nothing of this run will be kept, or a write failed while
// playing (the disk is full) and what follows may be lost.
//
// The first is asked for by the screen manager once the first screens are
// open, whichever they are (home, the daily reward over it, or level 1 on a
// first launch, which is what a fresh in-memory save opens); it stays until
// the player taps it ("Dismiss") or until a screen opens that was not open
// when it appeared, so it never lies over the buttons of what the player
// turns to next.
//
// A failed write can happen at any moment, most often just as a screen opens
// (a win's coins are stored as its popup opens), so that notice follows the
// screens for its first seconds before giving way like the first. Each time
// it takes the first of its `places` that covers no button of the screen on
// top, and waits hidden while none does.
class SaveNotice : public engine::Component, public engine::UiCommandReceiver {
public:
    // How long a notice of a failed write follows the screens that open.
    static constexpr float kFollowSeconds = 4.0f;

    static void Register(engine::ComponentRegistry& registry);

    // Shows `panel` over the open screens when the save lost its file;
    // a second call in the same run does nothing.
    void ShowIfUnsaved(const std::vector<UIGameCtrl<>*>& openScreens);
    void Dismiss();
    bool IsShown() const;
    engine::GameObject* Panel() const { return panel.Get(); }

    void Awake() override;
    void Update() override;
    void OnUiCommand(std::string_view command) override;

private:
    void TellOfALostWrite();
    // Tells over `openScreens`: the panel shows while one of its places
    // leaves the top screen's buttons free, and hides while none does.
    void Show(const std::vector<UIGameCtrl<>*>& openScreens);
    void Hide();
    // Moves the panel to the first place clear of the top screen's buttons.
    bool PlaceClearOf(const UIGameCtrl<>* top);

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::UiText> caption;
    std::string lostWriteText;
    std::vector<engine::Vec2> places;

    std::vector<engine::Ref<UIGameCtrl<>>> shownOver_;
    bool asked_ = false;
    bool toldLostWrite_ = false;
    // Being told: over the screens of shownOver_ (or the next ones to open)
    // until dismissed or given way.
    bool pending_ = false;
    // A failed write's notice in its first seconds.
    bool following_ = false;
    float followLeft_ = 0.0f;
};
