/*
 * Links three toggles to the stored sound, music and vibration settings. A change on a toggle runs
 * its handler, which redraws the icon through ShowState, stores the new value and, for sound and
 * music, emits a volume event. OnEnable goes the other way and writes the stored values into the
 * toggles, relying on the subscriptions made in Awake to bring the icons along. OnDestroy removes
 * those subscriptions.
 */
#include "ui/popups/PopupSettings.h"

#include "KorbaltFoundation/settings/KorbaltAppSettings.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/PlayerDataManager.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "ui/popups/LinkOpener.h"

void PopupSettings::Register(engine::ComponentRegistry& registry) {
    registry.Register<PopupSettings>("PopupSettings")
        .Field("toggleMusic", &PopupSettings::toggleMusic)
        .Field("toggleSound", &PopupSettings::toggleSound)
        .Field("toggleVibration", &PopupSettings::toggleVibration)
        .Field("spriteIsOn", &PopupSettings::spriteIsOn)
        .Field("spriteIsOff", &PopupSettings::spriteIsOff)
        .Field("imgToggleSound", &PopupSettings::imgToggleSound)
        .Field("imgToggleMusic", &PopupSettings::imgToggleMusic)
        .Field("imgToggleVibra", &PopupSettings::imgToggleVibra);
}

void PopupSettings::Awake() {
    UIGameCtrl<PopupSettings>::Awake();
    if (Instance() != this)
        return;
    BindToggle(toggleSound.Get(), &PopupSettings::SoundGame);
    BindToggle(toggleMusic.Get(), &PopupSettings::MusicGame);
    BindToggle(toggleVibration.Get(), &PopupSettings::VibrationGame);
}

// The handler comes in as a member pointer, so one binder serves all three toggles. The bool the
// event carries is ignored because ShowState reads the toggle itself.
void PopupSettings::BindToggle(engine::Toggle* toggle, void (PopupSettings::*change)()) {
    if (!toggle)
        return;
    engine::Ref<PopupSettings> self(this);
    // The last argument marks this popup as the owner, which is what OnDestroy passes to
    // UnsubscribeAll.
    toggle->OnValueChanged().Subscribe(
        [self, change](bool) {
            if (self)
                (self.Get()->*change)();
        },
        this);
}

void PopupSettings::OnDestroy() {
    // Runs before the base clean-up; a toggle that is unassigned or already gone is skipped.
    for (engine::Toggle* toggle : {toggleSound.Get(), toggleMusic.Get(), toggleVibration.Get()}) {
        if (toggle)
            toggle->OnValueChanged().UnsubscribeAll(this);
    }
    UIGameCtrl<PopupSettings>::OnDestroy();
}

void PopupSettings::OnUiCommand(std::string_view command) {
    if (command == "Policy") {
        Policy();
    } else if (command == "Temp") {
        Temp();
    } else if (command == "Restore") {
        Restore();
    } else if (command == "BackGame") {
        BackGame();
    } else {
        UIGameCtrl<PopupSettings>::OnUiCommand(command);
    }
}

// A toggle that changes here runs its change operation, which stores the
// value it already had: harmless, and it brings the icon in line.
void PopupSettings::OnEnable() {
    if (Instance() != this)
        return;
    // A toggle that is off and also stored as off does not change below, so its handler is not
    // run; its icon is therefore set to the off sprite here first.
    for (auto [toggle, icon] : {std::pair{toggleMusic.Get(), imgToggleMusic.Get()},
                                std::pair{toggleSound.Get(), imgToggleSound.Get()},
                                std::pair{toggleVibration.Get(), imgToggleVibra.Get()}}) {
        if (toggle && !toggle->IsOn() && icon)
            icon->SetSprite(spriteIsOff);
    }
    PlayerDataManager* data = PlayerDataManager::Instance();
    // Without player data the toggles keep the state they have.
    if (!data)
        return;
    if (auto* toggle = toggleSound.Get())
        toggle->SetIsOn(data->SoundSetting());
    if (auto* toggle = toggleMusic.Get())
        toggle->SetIsOn(data->MusicSetting());
    if (auto* toggle = toggleVibration.Get())
        toggle->SetIsOn(data->VibrateSetting());
}

// A missing toggle counts as off. The state is returned even when there is no icon, so the callers
// can still store it.
bool PopupSettings::ShowState(engine::Toggle* toggle, engine::UiImage* icon) const {
    const bool on = toggle && toggle->IsOn();
    if (icon)
        icon->SetSprite(on ? spriteIsOn : spriteIsOff);
    return on;
}

void PopupSettings::SoundGame() {
    const bool on = ShowState(toggleSound.Get(), imgToggleSound.Get());
    if (PlayerDataManager* data = PlayerDataManager::Instance())
        data->SetSoundSetting(on);
    // Emitted after the value is stored, so a listener that reads the setting gets the new one.
    EventManager::EmitEvent(EventConstants::UPDATE_VOL_SOUND);
}

void PopupSettings::MusicGame() {
    const bool on = ShowState(toggleMusic.Get(), imgToggleMusic.Get());
    if (PlayerDataManager* data = PlayerDataManager::Instance())
        data->SetMusicSetting(on);
    EventManager::EmitEvent(EventConstants::UPDATE_VOL_MUSIC);
}

// Unlike the two volumes, vibration emits no event; the value is just stored.
void PopupSettings::VibrationGame() {
    const bool on = ShowState(toggleVibration.Get(), imgToggleVibra.Get());
    if (PlayerDataManager* data = PlayerDataManager::Instance())
        data->SetVibrateSetting(on);
}

void PopupSettings::Policy() {
    // The address is read from the app settings on each press, so none is kept here.
    LinkOpener::Open(KorbaltFoundation::KorbaltAppSettings::Get().PrivacyUrl(), "privacy policy");
}

void PopupSettings::Temp() {
    LinkOpener::Open(KorbaltFoundation::KorbaltAppSettings::Get().TermsUrl(), "terms of use");
}
