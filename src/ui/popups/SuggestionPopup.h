#pragma once

#include <string>
#include <string_view>

#include "data/PlayerDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Button.h"
#include "services/waits/Yielders.h"
#include "ui/popups/CharacterPortraits.h"
#include "uiframework/UIGameCtrl.h"
#include "uiframework/UIManager.h"

// An offer stacked on the win popup to play away from the normal series
// (a bonus level, the maze mode): the player's two characters, Play, and a
// Miss-it button that shows 2 s after every opening and goes back to the
// win popup. The concrete popup says what Play does.
//
// Button commands: "PlayNow" (or the popup's own), "BackGame" (miss it).
template <typename T>
class SuggestionPopup : public UIGameCtrl<T> {
public:
    static constexpr float kMissItDelay = 2.0f;

    template <typename Builder>
    static Builder& RegisterFields(Builder& fields) {
        return fields.Field("_btnPlay", &SuggestionPopup::_btnPlay)
            .Field("_btnMissit", &SuggestionPopup::_btnMissit)
            .Field("_imgBoy", &SuggestionPopup::_imgBoy)
            .Field("_imgGirl", &SuggestionPopup::_imgGirl)
            .Field("_imgHand", &SuggestionPopup::_imgHand);
    }

    void BackGame() {
        if (UIManager* ui = UIManager::Instance())
            ui->OnBackGamePlay();
    }
    bool MissItShown() const { return _btnMissit && _btnMissit->Object().ActiveSelf(); }

    void OnEnable() override {
        ShowMissIt(false);
        ShowPortraits();
        this->StartRoutine(DelayShowMissIt());
    }
    // The first opening comes before the portraits have woken: dress them again.
    void Start() override { ShowPortraits(); }
    void OnDisable() override { ShowMissIt(false); }
    void OnUiCommand(std::string_view command) override {
        if (command == "BackGame") {
            BackGame();
        } else {
            UIGameCtrl<T>::OnUiCommand(command);
        }
    }

protected:
    // Pops this offer and the win popup beneath it.
    static void CloseWithWinPopup() {
        if (UIManager* ui = UIManager::Instance())
            ui->OnBackPressed();
    }

    engine::Ref<engine::Button> _btnPlay;
    engine::Ref<engine::Button> _btnMissit;
    engine::Ref<engine::SkeletonAnimation> _imgBoy;
    engine::Ref<engine::SkeletonAnimation> _imgGirl;
    engine::Ref<engine::SkeletonAnimation> _imgHand;

private:
    void ShowPortraits() {
        if (PlayerDataManager* data = PlayerDataManager::Instance()) {
            CharacterPortraits::ShowGirl(_imgGirl.Get(), data->GirlSkin());
            CharacterPortraits::ShowMan(_imgBoy.Get(), _imgHand.Get(), data->MenSkin());
        }
    }
    void ShowMissIt(bool shown) {
        if (engine::Button* button = _btnMissit.Get())
            button->Object().SetActive(shown);
    }
    engine::Routine DelayShowMissIt() {
        co_await Yielders::Get(kMissItDelay);
        ShowMissIt(true);
    }
};
