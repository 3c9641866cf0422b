#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Ref.h"
#include "engine/tween/Tween.h"
#include "uiframework/UIGameCtrl.h"

namespace engine {
class Button;
class ComponentRegistry;
class GameObject;
class UiImage;
class UiText;
}  // namespace engine
class ShowInterstitialController;

// The lobby between levels: the level label, play, the timed maze levels
// (locked until level 7 is passed), the world map, the shop, the settings
// and the no-ads button. Made at start-up by the screen stack and reopened
// whenever a screen goes back home.
//
// Button commands: "ShowAds" (play), "OpenMazeMode", "OpenNoAds",
// "OpenPopupSettings", "OpenPopupWorldMap", "OpenPopupSkins",
// "OPenPopupToiletBuild". The interstitials' finished callbacks are bound
// when the screen wakes: play leads to OpenGamePlay, the maze to PlayLevelMazeMode.
class UIHome : public UIGameCtrl<UIHome> {
public:
    // Template numbers of the popups the home screen opens.
    static constexpr int kWorldMapTemplate = 0;
    static constexpr int kShopTemplate = 1;
    static constexpr int kSettingsTemplate = 2;
    static constexpr const char* kMazeLockedNotice = "通过第7关\n解锁此模式";
    static constexpr const char* kComingSoonNotice = "Coming soon...";

    static void Register(engine::ComponentRegistry& registry);

    void ShowAds();
    void OpenGamePlay();
    void OpenMazeMode();
    void PlayLevelMazeMode();
    void OpenNoAds();
    void OpenPopupSettings();
    void OpenPopupWorldMap();
    void OpenPopupSkins();
    void OPenPopupToiletBuild();
    void RemoveBanner();

    engine::UiText* TxtLevel() const { return _txtLevel.Get(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUiCommand(std::string_view command) override;

private:
    void BindAds();
    void StartPulses();
    void ShowLevelLabel();
    void ShowNotice(const char* text);
    void OpenDialog(int indexUI);

    engine::Ref<engine::Button> _btnPlay;
    engine::Ref<engine::UiImage> play;
    engine::Ref<engine::Button> _btnWorldMap;
    engine::Ref<engine::Button> _btnSkins;
    engine::Ref<engine::Button> _btnRopeMode;
    engine::Ref<engine::Button> _btnNoAds;
    engine::Ref<engine::GameObject> lockMazeMode;
    engine::Ref<engine::UiText> txtMazeCaption;  // under the maze button
    static constexpr const char* kMazeCaption = "迷宫";
    void ShowMazeCaption();
    engine::Ref<engine::UiText> _txtLevel;
    std::vector<engine::Ref<engine::UiImage>> listImage;
    std::string homeAtlas;
    engine::Ref<ShowInterstitialController> showInterstitial;
    engine::Ref<ShowInterstitialController> showInterstitialOpenMazeMode;
    engine::Ref<engine::GameObject> _point;
    engine::Ref<engine::GameObject> popupNoti;
    std::vector<engine::Tween> pulses_;
    bool listening_ = false;
};
