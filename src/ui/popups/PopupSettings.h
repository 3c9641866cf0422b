#pragma once

#include <string>
#include <string_view>

#include "engine/runtime/Ref.h"
#include "uiframework/UIGameCtrl.h"

namespace engine {
class ComponentRegistry;
class Toggle;
class UiImage;
}  // namespace engine

// The settings popup (template 2): sound, music and vibration switches with
// an on/off icon each, the privacy-policy and terms-of-use links (addresses
// from the app settings) and a restore button that does nothing. Every
// switch change is stored at once; sound and music changes are announced
// ("updateVolSoundSetting", "updateVolMusicSetting") so the sound manager
// applies them.
//
// Button commands: "Policy", "Temp", "Restore", "BackGame"; the toggles are
// bound by code.
class PopupSettings : public UIGameCtrl<PopupSettings> {
public:
    static void Register(engine::ComponentRegistry& registry);

    void SoundGame();
    void MusicGame();
    void VibrationGame();
    void Policy();
    void Temp();
    void Restore() {}
    void BackGame() { OnBackPressed(); }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnUiCommand(std::string_view command) override;

private:
    void BindToggle(engine::Toggle* toggle, void (PopupSettings::*change)());
    // The icon of a toggle's row for its state; true when the toggle is on.
    bool ShowState(engine::Toggle* toggle, engine::UiImage* icon) const;

    engine::Ref<engine::Toggle> toggleMusic;
    engine::Ref<engine::Toggle> toggleSound;
    engine::Ref<engine::Toggle> toggleVibration;
    std::string spriteIsOn;
    std::string spriteIsOff;
    engine::Ref<engine::UiImage> imgToggleSound;
    engine::Ref<engine::UiImage> imgToggleMusic;
    engine::Ref<engine::UiImage> imgToggleVibra;
};
