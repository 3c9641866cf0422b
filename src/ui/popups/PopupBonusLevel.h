#pragma once

#include <string_view>

#include "ui/popups/SuggestionPopup.h"

namespace engine {
class UiText;
}
class ShowRewardedController;

// After every third normal level won (template 7): play the next bonus
// level for a rewarded advert. A failed or skipped advert starts nothing
// and the offer stays.
//
// Button commands: "ShowPlayAds" (the advert), "BackGame" (miss it).
class PopupBonusLevel : public SuggestionPopup<PopupBonusLevel> {
public:
    static void Register(engine::ComponentRegistry& registry);

    void OnPlayBonusRewardClosedAds(bool isSuccess);
    void PlayNow();

    void Awake() override;
    void OnUiCommand(std::string_view command) override;

private:
    engine::Ref<engine::UiText> _txtCoin;
    engine::Ref<ShowRewardedController> showRewardPlay;
};
