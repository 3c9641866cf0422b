/*
 * Keeps the open screens in `_menuStack` and the latest screen made from each template slot in
 * `created_`, so a closed screen can be found and opened again. A request by number passes through
 * TemplateNumber and Create to OpenUI or OpenDialog, which log and refuse the null a failed Create
 * returns. To count at start-up, the clock hook must be installed before Awake and the play hook
 * before Start.
 */
#include "uiframework/UIManagerStack.h"

#include <iterator>
#include <string>

#include "data/GameAnalytics.h"
#include "data/PlayerDataManager.h"
#include "engine/log/Log.h"
#include "engine/platform/LocalClock.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/World.h"
#include "uiframework/SaveNotice.h"

namespace {

// The highest submitted count that still allows the popup: 6 passes the test, 7 does not.
constexpr int kLastDailyRewardDay = 6;
constexpr double kSecondsPerDay = 86400.0;

}  // namespace

void UIManagerStack::Register(engine::ComponentRegistry& registry) {
    registry.Register<UIManagerStack>("UIManagerStack")
        .Field("_mainHome", &UIManagerStack::_mainHome)
        .Field("_dailyReward", &UIManagerStack::_dailyReward)
        .Field("_gamePlay", &UIManagerStack::_gamePlay)
        .Field("_listUI", &UIManagerStack::_listUI)
        .Field("_uiParent", &UIManagerStack::_uiParent)
        .Field("_saveNotice", &UIManagerStack::_saveNotice);
}

// The hook is built on first use, so it can be installed before any stack exists, even during
// static initialisation.
std::function<void()>& UIManagerStack::FirstLaunchPlay() {
    static std::function<void()> play;
    return play;
}

std::function<engine::LocalDateTime()>& UIManagerStack::Clock() {
    static std::function<engine::LocalDateTime()> now;
    return now;
}

// ---------------------------------------------------------------- the stack

void UIManagerStack::OpenUI(UIGameCtrl<>* menuInstance) {
    if (!menuInstance) {
        // Returning before the loop below leaves the open screens visible when a template could
        // not be made.
        engine::Log::Warning("UIMANAGERSTACK OpenUI ERROR: invalid menu");
        return;
    }
    GameAnalytics::LogUIAppear(menuInstance->Object().Name());
    // Dialogs leave the screens under them active, so hiding only the top entry would not be
    // enough.
    for (const auto& open : _menuStack) {
        if (UIGameCtrl<>* screen = open.Get())
            screen->Object().SetActive(false);
    }
    menuInstance->Object().SetAsLastSibling();
    // Must follow the loop: a screen that is already on the stack has just been switched off by
    // it.
    menuInstance->Object().SetActive(true);
    // Reopening a screen adds another entry: with home, gameplay, home on the stack, closing
    // returns to gameplay.
    _menuStack.emplace_back(menuInstance);
}

void UIManagerStack::OpenDialog(UIGameCtrl<>* menuInstance, const std::function<void()>& callback) {
    if (!menuInstance) {
        engine::Log::Warning("UIMANAGERSTACK OpenUI ERROR: invalid menu");
        return;
    }
    GameAnalytics::LogUIAppear(menuInstance->Object().Name());
    // A popup made earlier than the screen it now covers must still draw above it.
    menuInstance->Object().SetAsLastSibling();
    menuInstance->Object().SetActive(true);
    _menuStack.emplace_back(menuInstance);
    // Runs after the push, so the callback already sees the popup as Top().
    if (callback)
        callback();
}

void UIManagerStack::CloseUI() {
    if (_menuStack.empty()) {
        engine::Log::Warning("UIMANAGERSTACK CloseUI ERROR: No ui in stack!");
        return;
    }
    // A copy, because a reference to the last element would dangle after pop_back.
    engine::Ref<UIGameCtrl<>> top = _menuStack.back();
    _menuStack.pop_back();
    if (UIGameCtrl<>* screen = top.Get())
        screen->Object().SetActive(false);
    // Done after hiding the top, so a screen that holds both of the last two entries ends up
    // shown.
    if (!_menuStack.empty()) {
        if (UIGameCtrl<>* below = _menuStack.back().Get())
            below->Object().SetActive(true);
    }
}

void UIManagerStack::InitUITemplate(int indexUI) {
    if (const engine::TemplateRef* source = TemplateNumber(indexUI))
        OpenUI(Create(*source, indexUI));
}

void UIManagerStack::InitUITemplateDialog(int indexUI) {
    if (const engine::TemplateRef* source = TemplateNumber(indexUI))
        OpenDialog(Create(*source, indexUI));
}

const engine::TemplateRef* UIManagerStack::TemplateNumber(int indexUI) const {
    // Negative numbers must be refused before the cast to size_t, which would turn -1 into a huge
    // index.
    if (indexUI < 0 || indexUI >= static_cast<int>(_listUI.size())) {
        engine::Log::Error("UIManagerStack: no screen template number " + std::to_string(indexUI) +
                           " (there are " + std::to_string(_listUI.size()) + ")");
        return nullptr;
    }
    // Points into `_listUI`, so it is valid only while that list is not resized.
    return &_listUI[static_cast<size_t>(indexUI)];
}

// What "ui_appear" calls a screen: what it is, not the file it was made from,
// so the gameplay screen has one name whichever template made it.
std::string UIManagerStack::ScreenName(int slot) {
    // Indexed by template number, so the order must match `_listUI`; entry 4 shares its name with
    // the dedicated gameplay slot.
    static const char* const kNumbered[] = {
        "PopupWorldMap",        "PopupShop",          "PopupSettings",       "PopupToiletBuild",
        "UIGamePlay",           "PopupWin",           "PopupLose",           "PopupBonusLevel",
        "PopupSuggestSpecial",  "PopupUnlockNewItem", "PopupChooseToilet",   "StarsPopup",
        "PopupNoInternet",      "PopupRateUs",        "PopupCongratulation", "PopupCongratulationBonus",
        "PopupChooseUnlockSkin"};
    switch (slot) {
        case kHomeSlot:
            return "UIHome";
        case kGamePlaySlot:
            return "UIGamePlay";
        case kDailyRewardSlot:
            return "PopupDailyReward";
        default:
            break;
    }
    if (slot >= 0 && slot < static_cast<int>(std::size(kNumbered)))
        return kNumbered[slot];
    // The table ends at 16, so slot 17 becomes "Screen_17".
    return "Screen_" + std::to_string(slot);
}

UIGameCtrl<>* UIManagerStack::Create(const engine::TemplateRef& source, int slot) {
    // Screens made here are kept for reuse, so the parent that holds them must survive scene loads
    // too.
    if (UIParent())
        GetWorld().DontDestroyOnLoad(*UIParent());
    // The shared pointer keeps the template alive while it is being instantiated.
    std::shared_ptr<const engine::Template> screenTemplate = source.Get();
    if (!screenTemplate) {
        engine::Log::Error("UIManagerStack: the screen template '" + source.Key() + "' (slot " +
                           std::to_string(slot) + ") cannot be made");
        return nullptr;
    }
    engine::GameObject& root = screenTemplate->Instantiate(GetWorld(), UIParent());
    root.SetName(ScreenName(slot));
    auto* screen = root.GetComponent<UIGameCtrl<>>();
    if (!screen) {
        engine::Log::Error("UIManagerStack: the template '" + source.Key() +
                           "' has no screen controller on its root");
        // Without a controller the stack could never open or close this object, so it is not left
        // in the world.
        GetWorld().Destroy(root);
        return nullptr;
    }
    // A second screen made from the same slot replaces the first here, so ScreenFrom finds the
    // newest.
    created_[slot] = screen;
    return screen;
}

// ---------------------------------------------------------------- queries

bool UIManagerStack::ReceivingTime() const {
    PlayerDataManager* data = PlayerDataManager::Instance();
    engine::LocalDateTime last = data ? data->LastTimeClaimTime() : engine::LocalDateTime::Earliest();
    // The comparison is strict: 86400 seconds gives exactly 1.0 and is not due, 86401 is. Without
    // player data the last claim counts as the earliest time.
    return static_cast<double>(engine::LocalClock::SecondsBetween(last, Now())) / kSecondsPerDay > 1.0;
}

engine::LocalDateTime UIManagerStack::Now() {
    return Clock() ? Clock()() : engine::LocalClock::SystemNow();
}

std::vector<UIGameCtrl<>*> UIManagerStack::MenuStack() const {
    std::vector<UIGameCtrl<>*> screens;
    // Entries whose screen is gone stay in the list as null, so callers must test each pointer.
    for (const auto& open : _menuStack) screens.push_back(open.Get());
    return screens;
}

UIGameCtrl<>* UIManagerStack::Top() const {
    return _menuStack.empty() ? nullptr : _menuStack.back().Get();
}

UIGameCtrl<>* UIManagerStack::ScreenFrom(int slot) const {
    auto found = created_.find(slot);
    if (found == created_.end())
        return nullptr;
    UIGameCtrl<>* screen = found->second.Get();
    // A screen already waiting to be destroyed counts as missing, so callers make a new one
    // instead of reopening it.
    return screen && !screen->IsDestroyRequested() ? screen : nullptr;
}

UIGameCtrl<>* UIManagerStack::GamePlayScreen() const {
    UIGameCtrl<>* dedicated = ScreenFrom(kGamePlaySlot);
    return dedicated ? dedicated : ScreenFrom(kGamePlayTemplate);
}

// ---------------------------------------------------------------- start-up

void UIManagerStack::Awake() {
    if (UIManagerStack* registered = Instance(); registered && registered != this) {
        duplicate_ = true;
        GetWorld().Destroy(Object());
        return;
    }
    s_instance.Reset(this);
    if (UIParent())
        GetWorld().DontDestroyOnLoad(*UIParent());
    PlayerDataManager* data = PlayerDataManager::Instance();
    // Awake only reads this flag; PlayFirstLevel clears it during Start, so both steps see the
    // same first launch.
    bool firstLaunch = data && data->IsFirstInGame();
    // Made even on the first launch so that HomeScreen can find it later; CloseUI takes it off the
    // stack but not out of `created_`.
    OpenUI(Create(_mainHome, kHomeSlot));
    if (firstLaunch)
        CloseUI();
    OpenDailyRewardIfDue();
    GetWorld().DontDestroyOnLoad(Object());
}

void UIManagerStack::OpenDailyRewardIfDue() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data || !ReceivingTime() || data->ItemDailyRewardSubmit() > kLastDailyRewardDay)
        return;
    // The first run in which a reward is due only counts; the popup waits for the next.
    if (data->CountTotalInGame() <= 0) {
        // A count of 0 becomes 1 here, and the next due start-up, reading 1, goes on to the popup.
        data->SetCountTotalInGame(data->CountTotalInGame() + 1);
        return;
    }
    data->SetCountTotalInGame(1);
    OpenDialog(Create(_dailyReward, kDailyRewardSlot));
}

void UIManagerStack::Start() {
    // Without this test a duplicate could open a second gameplay screen before it is gone.
    if (duplicate_)
        return;
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (data && data->IsFirstInGame())
        PlayFirstLevel();
    // Comes last so that the list passed on includes a gameplay screen opened just above.
    if (SaveNotice* notice = Notice())
        notice->ShowIfUnsaved(MenuStack());
}

void UIManagerStack::PlayFirstLevel() {
    // The screen is opened before the hook runs, so the level starts with its screen already on
    // the stack.
    OpenUI(Create(_gamePlay, kGamePlaySlot));
    if (FirstLaunchPlay())
        FirstLaunchPlay()();
    // Cleared after the hook, so code the hook runs can still see that this is the first launch.
    if (PlayerDataManager* data = PlayerDataManager::Instance())
        data->SetIsFirstInGame(false);
}

void UIManagerStack::OnDestroy() {
    if (s_instance.Get() == this)
        s_instance.Reset();
}
