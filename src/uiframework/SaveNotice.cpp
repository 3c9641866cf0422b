/*
 * Decides when the notice appears, where it fits and when it gives way. ShowIfUnsaved or a lost
 * write marks it pending; Update then shows it, remembers the screens open at that moment, and
 * compares the top screen with them each frame. An unknown top screen ends the notice, or moves it
 * along while it is still following.
 */
#include "uiframework/SaveNotice.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "uiframework/UIManagerStack.h"

namespace {

// Edges that only touch don't count: spans 0 to 10 and 10 to 20 are clear of each other.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Whether any button the player can press on `screen` lies under `area`.
bool CoversAButton(const engine::GameObject& screen, const engine::Rect& area) {
    for (const engine::GameObject* child : screen.Children()) {
        // An inactive child hides its whole subtree, so that is skipped too; a disabled button is
        // no obstacle, but its children are still searched.
        if (!child->ActiveSelf())
            continue;
        const auto* button = child->GetComponent<engine::Button>();
        const auto* rect = child->GetComponent<engine::RectTransform>();
        if (button && button->Interactable() && rect && Overlap(area, rect->CanvasRect()))
            return true;
        if (CoversAButton(*child, area))
            return true;
    }
    return false;
}

}  // namespace

void SaveNotice::Register(engine::ComponentRegistry& registry) {
    registry.Register<SaveNotice>("SaveNotice")
        .Field("panel", &SaveNotice::panel)
        .Field("caption", &SaveNotice::caption)
        .Field("lostWriteText", &SaveNotice::lostWriteText)
        .Field("places", &SaveNotice::places);
}

void SaveNotice::Awake() {
    // Authored hidden; only ShowIfUnsaved or a failed write brings it out.
    if (auto* shown = panel.Get())
        shown->SetActive(false);
}

void SaveNotice::ShowIfUnsaved(const std::vector<UIGameCtrl<>*>& openScreens) {
    if (asked_)
        return;
    // Set even when the file is fine, because Update watches for lost writes only after this first
    // question.
    asked_ = true;
    if (!engine::PlayerPrefs::LostItsFile())
        return;
    pending_ = true;
    Show(openScreens);
}

void SaveNotice::TellOfALostWrite() {
    toldLostWrite_ = true;
    if (auto* text = caption.Get(); text && !lostWriteText.empty())
        text->SetText(lostWriteText);
    // Only marks the notice; Update shows it. If one is already up, it stays with the new text and
    // starts following.
    pending_ = true;
    following_ = true;
    followLeft_ = kFollowSeconds;
}

void SaveNotice::Show(const std::vector<UIGameCtrl<>*>& openScreens) {
    engine::GameObject* shown = panel.Get();
    if (!shown) {
        engine::Log::Error("SaveNotice: no panel to tell the player that progress may not be kept");
        // Cleared so that Update doesn't log the same error every frame.
        pending_ = following_ = false;
        return;
    }
    // Recorded even if no place is free, so a hidden notice still knows which screens it belongs
    // to.
    shownOver_.clear();
    for (UIGameCtrl<>* screen : openScreens) shownOver_.emplace_back(screen);
    shown->SetActive(PlaceClearOf(openScreens.empty() ? nullptr : openScreens.back()));
}

bool SaveNotice::PlaceClearOf(const UIGameCtrl<>* top) {
    auto* rect = panel.Get() ? panel.Get()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !top || places.empty())
        return true;  // as authored
    // Places are tried in order of preference. If none fits, the panel is left at the last one and
    // the caller hides it.
    for (const engine::Vec2& place : places) {
        rect->SetAnchoredPosition(place);
        if (!CoversAButton(top->Object(), rect->CanvasRect()))
            return true;
    }
    return false;
}

bool SaveNotice::IsShown() const {
    const engine::GameObject* shown = panel.Get();
    return shown && shown->ActiveSelf();
}

void SaveNotice::Dismiss() {
    Hide();
    pending_ = following_ = false;
}

void SaveNotice::Hide() {
    if (auto* shown = panel.Get())
        shown->SetActive(false);
    shownOver_.clear();
}

void SaveNotice::Update() {
    if (asked_ && !toldLostWrite_ && engine::PlayerPrefs::LostAWrite())
        TellOfALostWrite();
    if (!pending_)
        return;
    UIManagerStack* stack = UIManagerStack::Instance();
    UIGameCtrl<>* top = stack ? stack->Top() : nullptr;
    // Empty means not placed yet, or hidden to follow; it waits here until some screen is on top.
    if (shownOver_.empty()) {
        if (top)
            Show(stack->MenuStack());
        return;
    }
    // Closing a popup back to a remembered screen keeps the notice; having no top screen counts as
    // having left.
    const bool stillOver =
        top && std::any_of(shownOver_.begin(), shownOver_.end(),
                           [top](const engine::Ref<UIGameCtrl<>>& open) { return open.Get() == top; });
    if (!stillOver) {
        if (following_) {
            Hide();  // shown again over the new screen next frame
        } else {
            Dismiss();
        }
        return;
    }
    // A button that came in since it appeared (an offer's "no thanks" after
    // a moment) is never covered either: the notice moves, or waits hidden.
    const bool clear = PlaceClearOf(top);
    panel.Get()->SetActive(clear);
    // Shown for 3 s and then blocked for 2 s, it still has 1 s left. Running out ends only the
    // following: the notice stays until tapped or until a new screen opens.
    if (clear && following_) {
        // The time to read it only runs while it shows.
        followLeft_ -= GetWorld().Time().UnscaledDeltaTime();
        following_ = followLeft_ > 0.0f;
    }
}

void SaveNotice::OnUiCommand(std::string_view command) {
    if (command == "Dismiss")
        Dismiss();
}
