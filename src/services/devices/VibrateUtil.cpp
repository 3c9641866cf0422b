/*
 * Plays a medium or soft haptic preset. Both calls go through one helper, which needs a haptics
 * device and the vibration setting on; the setting comes from the player data when that exists,
 * otherwise from the stored preference, on by default.
 */
#include "services/devices/VibrateUtil.h"

#include "data/Helper.h"
#include "data/PlayerDataManager.h"
#include "engine/platform/Haptics.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/devices/GameServices.h"

namespace {

bool VibrationOn() {
    if (const PlayerDataManager* data = PlayerDataManager::Instance()) {
        return data->VibrateSetting();
    }
    // Before the data store exists the stored setting still decides.
    return engine::PlayerPrefs::GetInt(Helper::VIBRATION_SETTING, 1) == 1;
}

void Play(engine::HapticPreset preset) {
    engine::Haptics* haptics = GameServices::Haptics();
    if (haptics && VibrationOn()) {
        haptics->Play(preset);
    }
}

}  // namespace

void VibrateUtil::VibrateMedium() {
    Play(engine::HapticPreset::Medium);
}

void VibrateUtil::VibrateSoft() {
    Play(engine::HapticPreset::Soft);
}
