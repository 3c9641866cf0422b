/*
 * Connects the offer's button to a rewarded advert and starts a bonus level when the advert
 * succeeds. Awake hands the advert controller a callback, "ShowPlayAds" opens the advert, and a
 * true result goes through OnPlayBonusRewardClosedAds to PlayNow.
 */
#include "ui/popups/PopupBonusLevel.h"

#include "data/GameEnums.h"
#include "engine/ui/UiText.h"
#include "level/GameManager.h"
#include "services/ads/ShowRewardedController.h"

void PopupBonusLevel::Register(engine::ComponentRegistry& registry) {
    auto fields = registry.Register<PopupBonusLevel>("PopupBonusLevel");
    RegisterFields(fields)
        .Field("_txtCoin", &PopupBonusLevel::_txtCoin)
        .Field("showRewardPlay", &PopupBonusLevel::showRewardPlay);
}

void PopupBonusLevel::Awake() {
    SuggestionPopup<PopupBonusLevel>::Awake();
    if (Instance() != this)
        return;
    // The advert may close after this popup is destroyed; the Ref lets the callback notice that.
    engine::Ref<PopupBonusLevel> self(this);
    if (auto* ad = showRewardPlay.Get()) {
        ad->SetOnRewardedAdsClosed([self](bool ok) {
            if (self)
                self->OnPlayBonusRewardClosedAds(ok);
        });
    }
}

void PopupBonusLevel::OnUiCommand(std::string_view command) {
    if (command == "ShowPlayAds") {
        if (auto* ad = showRewardPlay.Get())
            ad->Show();
    } else {
        SuggestionPopup<PopupBonusLevel>::OnUiCommand(command);
    }
}

void PopupBonusLevel::OnPlayBonusRewardClosedAds(bool isSuccess) {
    if (isSuccess)
        PlayNow();
}

void PopupBonusLevel::PlayNow() {
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    // The flag is raised before the level starts, so code run by the start already sees it.
    gm->isPlayBonus = true;
    gm->PlayLevelModeAndBonus(LevelType::Bonus);
    CloseWithWinPopup();
}
