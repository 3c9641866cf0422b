#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/LocalDateTime.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/TemplateRef.h"
#include "uiframework/UIGameCtrl.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

class SaveNotice;

// The stack of open screens, the screen templates and the start-up choice
// between the home screen and level 1. One instance, persisting across
// scene loads. Screens are made from templates under `_uiParent` the first
// time they are asked for and kept (closing only deactivates them); the
// stack remembers which template made which, so code below the concrete
// screens can still find the home and gameplay screens.
//
// Start-up (Awake): the home screen opens, and is closed again at once on
// the first launch; from the second due start-up on the daily reward opens
// over it. Start: on the first launch the gameplay screen opens and the
// installed first-launch play hook starts level 1. Then, when the save
// could not be opened, `_saveNotice` tells the player over those screens.
class UIManagerStack : public engine::Component {
public:
    // Registry slots of the dedicated templates; template numbers are 0..16.
    static constexpr int kHomeSlot = -1;
    static constexpr int kGamePlaySlot = -2;
    static constexpr int kDailyRewardSlot = -3;
    static constexpr int kGamePlayTemplate = 4;

    static UIManagerStack* Instance() { return s_instance.Get(); }
    static void Register(engine::ComponentRegistry& registry);

    // Starts level 1 on the first launch: the level module installs what
    // clears the world-map flag and calls its StartGamePlay. Unset: nothing.
    static void SetFirstLaunchPlay(std::function<void()> play) { FirstLaunchPlay() = std::move(play); }
    // "Now" for the daily-reward test; the system's local time until set.
    static void SetClock(std::function<engine::LocalDateTime()> now) { Clock() = std::move(now); }

    void OpenUI(UIGameCtrl<>* menuInstance);
    void OpenDialog(UIGameCtrl<>* menuInstance, const std::function<void()>& callback = {});
    void CloseUI();
    void InitUITemplate(int indexUI);
    void InitUITemplateDialog(int indexUI);
    // A daily reward is due: more than a day since the last claim.
    bool ReceivingTime() const;
    // "Now" as that test sees it: the installed clock, else the system's.
    static engine::LocalDateTime Now();

    // Open screens, bottom first (a screen may be on it more than once).
    std::vector<UIGameCtrl<>*> MenuStack() const;
    UIGameCtrl<>* Top() const;
    // The screen a template slot made, alive, or null.
    UIGameCtrl<>* ScreenFrom(int slot) const;
    // The name a screen made for `slot` carries (and reports as it appears).
    static std::string ScreenName(int slot);
    UIGameCtrl<>* HomeScreen() const { return ScreenFrom(kHomeSlot); }
    // From the dedicated template or from template 4, whichever made it.
    UIGameCtrl<>* GamePlayScreen() const;
    engine::GameObject* UIParent() const { return _uiParent.Get(); }
    SaveNotice* Notice() const { return _saveNotice.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static std::function<void()>& FirstLaunchPlay();
    static std::function<engine::LocalDateTime()>& Clock();

    // Null, with the reason in the log, when the template is missing or bad.
    UIGameCtrl<>* Create(const engine::TemplateRef& source, int slot);
    const engine::TemplateRef* TemplateNumber(int indexUI) const;
    void OpenDailyRewardIfDue();
    void PlayFirstLevel();

    inline static engine::Ref<UIManagerStack> s_instance;

    engine::TemplateRef _mainHome;
    engine::TemplateRef _dailyReward;
    engine::TemplateRef _gamePlay;
    std::vector<engine::TemplateRef> _listUI;
    engine::Ref<engine::GameObject> _uiParent;
    engine::Ref<SaveNotice> _saveNotice;
    std::vector<engine::Ref<UIGameCtrl<>>> _menuStack;
    std::map<int, engine::Ref<UIGameCtrl<>>> created_;
    bool duplicate_ = false;
};
