#pragma once

#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "services/ads/ShowHideBannerController.h"
#include "services/ads/ShowRewardedController.h"
#include "services/waits/Yielders.h"
#include "ui/popups/SkinOffer.h"
#include "uiframework/UIGameCtrl.h"
#include "uiframework/UIManager.h"

// A skin offer screen: the next reward skin, a claim paid by a rewarded
// advert, and a lose-it button that shows 2 s after every opening. The
// concrete popup says what a claim does (PlayNow).
//
// Button commands: "ShowClaimAds" (the claim's advert), "BackGame" (lose it).
template <typename T>
class SkinOfferPopup : public UIGameCtrl<T> {
public:
    static constexpr float kLoseItDelay = 2.0f;

    static void RegisterAs(engine::ComponentRegistry& registry, std::string name) {
        auto fields = registry.Register<T>(std::move(name));
        SkinOffer::RegisterFields(fields, &SkinOfferPopup::offer_);
    }

    virtual void PlayNow() = 0;
    void OnClaimRewardClosedAds(bool isSuccess) {
        if (isSuccess)
            PlayNow();
    }
    // Declining moves the position on, so the skin comes back only when the offers cycle.
    void BackGame() {
        SkinOffer::MoveOn();
        CloseTop();
    }

    const SkinOffer& Offer() const { return offer_; }

    void Awake() override {
        UIGameCtrl<T>::Awake();
        if (UIGameCtrl<T>::Instance() != this)
            return;
        engine::Ref<SkinOfferPopup> self(this);
        if (ShowRewardedController* ad = offer_.ClaimAd()) {
            ad->SetOnRewardedAdsClosed([self](bool rewarded) {
                if (self)
                    self->OnClaimRewardClosedAds(rewarded);
            });
        }
    }
    void OnEnable() override {
        offer_.Open();
        this->StartRoutine(ShowLoseIt());
    }
    // The first opening comes while the template is still being built,
    // before the portraits have woken: dress them again.
    void Start() override { offer_.Dress(); }
    void Update() override { offer_.CycleCheck(); }
    void OnDisable() override { offer_.ShowLoseIt(false); }
    void OnUiCommand(std::string_view command) override {
        if (command == "ShowClaimAds") {
            if (ShowRewardedController* ad = offer_.ClaimAd())
                ad->Show();
        } else if (command == "BackGame") {
            BackGame();
        } else {
            UIGameCtrl<T>::OnUiCommand(command);
        }
    }

protected:
    static void CloseTop() {
        if (UIManager* ui = UIManager::Instance())
            ui->OnBackGamePlay();
    }

    SkinOffer offer_;

private:
    engine::Routine ShowLoseIt() {
        co_await Yielders::Get(kLoseItDelay);
        offer_.ShowLoseIt(true);
    }
};
