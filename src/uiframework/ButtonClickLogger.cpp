/*
 * Ties a button's clicks to analytics: waking finds the button on the same object and subscribes,
 * each click sends the object's name with the authored screen's name, and destruction
 * unsubscribes. The screen names live in one table, used both to register the enum for authored
 * data and to look a name up by value.
 */
#include "uiframework/ButtonClickLogger.h"

#include <array>
#include <typeindex>
#include <utility>

#include "data/GameAnalytics.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"

namespace {

// In value order, so a value indexes its name.
constexpr std::array<const char*, 16> kScreenNames = {
    "POPUP_WIN",
    "POPUP_LOSE",
    "POPUP_NO_INTERNET",
    "POPUP_BONUS_LEVEL",
    "POPUP_CHOOSE_TOILET",
    "POPUP_RATE",
    "POPUP_SETTING",
    "POPUP_SHOP",
    "POPUP_SUGGEST_SPECIAL_MODE",
    "POPUP_TOILET_BUILD",
    "POPUP_UNLOCK_NEW_ITEM",
    "POPUP_WORLD_MAP",
    "UI_GAMEPLAY",
    "UI_GAMEHOME",
    "POPUP_DAILY_REWARD",
    "POPUP_CONGRATULATION",
};

// A new screen needs an entry in the table and a pair here. The pairs name their enumerators
// outright, while ScreenName relies on position alone, so the table must stay in value order.
void RegisterScreenNameType(engine::ComponentRegistry& registry) {
    if (registry.FindEnum(typeid(ScreenNameType)))
        return;
    std::initializer_list<std::pair<const char*, ScreenNameType>> values = {
        {kScreenNames[0], ScreenNameType::POPUP_WIN},
        {kScreenNames[1], ScreenNameType::POPUP_LOSE},
        {kScreenNames[2], ScreenNameType::POPUP_NO_INTERNET},
        {kScreenNames[3], ScreenNameType::POPUP_BONUS_LEVEL},
        {kScreenNames[4], ScreenNameType::POPUP_CHOOSE_TOILET},
        {kScreenNames[5], ScreenNameType::POPUP_RATE},
        {kScreenNames[6], ScreenNameType::POPUP_SETTING},
        {kScreenNames[7], ScreenNameType::POPUP_SHOP},
        {kScreenNames[8], ScreenNameType::POPUP_SUGGEST_SPECIAL_MODE},
        {kScreenNames[9], ScreenNameType::POPUP_TOILET_BUILD},
        {kScreenNames[10], ScreenNameType::POPUP_UNLOCK_NEW_ITEM},
        {kScreenNames[11], ScreenNameType::POPUP_WORLD_MAP},
        {kScreenNames[12], ScreenNameType::UI_GAMEPLAY},
        {kScreenNames[13], ScreenNameType::UI_GAMEHOME},
        {kScreenNames[14], ScreenNameType::POPUP_DAILY_REWARD},
        {kScreenNames[15], ScreenNameType::POPUP_CONGRATULATION},
    };
    registry.RegisterEnum<ScreenNameType>("ScreenNameType", values);
}

}  // namespace

void ButtonClickLogger::Register(engine::ComponentRegistry& registry) {
    // The enum goes first because the field below is of that type.
    RegisterScreenNameType(registry);
    registry.Register<ButtonClickLogger>("ButtonClickLogger")
        .Field("_screenNameType", &ButtonClickLogger::_screenNameType);
}

std::string_view ButtonClickLogger::ScreenName(ScreenNameType type) {
    // A negative value turns into a huge index, so the one upper check covers both ends; 16
    // already gives "".
    auto index = static_cast<size_t>(type);
    return index < kScreenNames.size() ? kScreenNames[index] : "";
}

void ButtonClickLogger::Awake() {
    btn.Reset(Object().GetComponent<engine::Button>());
    // Without a button nothing is subscribed, and OnDestroy finds the same empty reference and
    // does nothing.
    if (engine::Button* button = btn.Get())
        subscription_ = button->OnClick().Subscribe([this] { OnClick(); }, this);
}

void ButtonClickLogger::OnDestroy() {
    if (engine::Button* button = btn.Get())
        button->OnClick().Unsubscribe(subscription_);
}

void ButtonClickLogger::OnClick() {
    // The name is read at the click, so a button renamed at run time reports its current name.
    if (engine::Button* button = btn.Get())
        GameAnalytics::LogButtonClick(button->Object().Name(), ScreenName(_screenNameType));
}
