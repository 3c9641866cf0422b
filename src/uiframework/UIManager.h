#pragma once

#include "KorbaltFoundation/ads/BaseShowHideBannerController.h"
#include "KorbaltFoundation/ads/BaseShowHideMrecController.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "uiframework/UIGameCtrl.h"

namespace engine {
class ComponentRegistry;
}

// The door the rest of the game opens, closes and goes back through.
// Callers pass a screen's Instance (unset until the screen was first made)
// with its template number, so the first request makes the screen and
// later ones reuse it. Every operation needs the screen stack; without one
// nothing happens. One instance, persisting across scene loads; on its
// first start it begins the advertising consent flow once per install.
class UIManager : public engine::Component {
public:
    using BannerController = KorbaltFoundation::Ads::Impl::BaseShowHideBannerController;
    using MrecController = KorbaltFoundation::Ads::Impl::BaseShowHideMrecController;

    static UIManager* Instance() { return s_instance.Get(); }
    static void Register(engine::ComponentRegistry& registry);

    void OpenUI(UIGameCtrl<>* uiGameCtrl, int indexUI);
    void OpenUIDialog(UIGameCtrl<>* uiGameCtrl, int indexUI);
    // For the win, lose, choose-skin and choose-toilet popups.
    void OpenUIDialogWithMrec(UIGameCtrl<>* uiGameCtrl, int indexUI) { OpenUIDialog(uiGameCtrl, indexUI); }
    void OpenUIGamePlay();
    void BackGameHome();
    void OnBackGamePlay() { CloseTop(1); }
    void OnBackPressedGame() { CloseTop(1); }
    // Closes two screens: a popup and the screen under it.
    void OnBackPressed() { CloseTop(2); }
    void ClosePopupNoInternet(UIGameCtrl<>* uiGameCtrl);

    // The gameplay screen exists and is shown (for the level object, which
    // cannot name the screen class).
    bool IsGamePlayActive() const;
    BannerController* ShowHideBannerController() const { return showHideBannerController.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void CloseTop(int count);

    inline static engine::Ref<UIManager> s_instance;

    engine::Ref<BannerController> showHideBannerController;
    engine::Ref<MrecController> showMrecController;
    bool duplicate_ = false;
};
