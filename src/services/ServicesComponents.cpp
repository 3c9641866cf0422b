/*
 * Ties the service component types to the names and fields that templates use.
 * RegisterServicesComponents is the single entry point: two local helpers hold the long field
 * lists, short registrations stand in line, and the button, advert and start-up components bring
 * their own registration functions.
 */
#include "services/ServicesComponents.h"

#include "engine/runtime/ComponentRegistry.h"
#include "services/ads/ShowHideBannerController.h"
#include "services/ads/ShowInterstitialController.h"
#include "services/ads/ShowMrecController.h"
#include "services/ads/ShowRewardedController.h"
#include "services/effects/ConfettiBurst.h"
#include "services/sound/ButtonClickSound.h"
#include "services/sound/SoundData.h"
#include "services/sound/SoundManager.h"
#include "services/spawn/AssetSpawner.h"
#include "services/spawn/NotifyOnDestroy.h"
// ---- start-up (h-startup) ----
#include "services/startup/StartupComponents.h"
// ---- end start-up ----

namespace {

// The strings are the names templates are written with, so changing one breaks the templates that
// use it, while the C++ member behind it can be renamed freely.
void RegisterSoundData(engine::ComponentRegistry& registry) {
    registry.Register<SoundData>("SoundData")
        .Field("AudioClickBtn", &SoundData::AudioClickBtn)
        .Field("AudioWin", &SoundData::AudioWin)
        .Field("AudioLose", &SoundData::AudioLose)
        .Field("AudioWow", &SoundData::AudioWow)
        .Field("AudioCollectCoin", &SoundData::AudioCollectCoin)
        .Field("AudioCollectCoin1", &SoundData::AudioCollectCoin1)
        .Field("DingSound", &SoundData::DingSound)
        .Field("AudioFart", &SoundData::AudioFart)
        .Field("AudioOOf", &SoundData::AudioOOf)
        .Field("AudioPunch", &SoundData::AudioPunch)
        .Field("AudioRunning", &SoundData::AudioRunning)
        .Field("AudioBuyShop", &SoundData::AudioBuyShop)
        .Field("SubwayCoin", &SoundData::SubwayCoin)
        .Field("AudioBgs", &SoundData::AudioBgs);
}

// Only the fields listed here can be authored; a new member of ConfettiBurst needs its own line
// before a template can set it.
void RegisterConfettiBurst(engine::ComponentRegistry& registry) {
    registry.Register<ConfettiBurst>("ConfettiBurst")
        .Field("pieceCount", &ConfettiBurst::pieceCount)
        .Field("burstRadius", &ConfettiBurst::burstRadius)
        .Field("burstTime", &ConfettiBurst::burstTime)
        .Field("fallDistance", &ConfettiBurst::fallDistance)
        .Field("lifetime", &ConfettiBurst::lifetime)
        .Field("pieceLength", &ConfettiBurst::pieceLength)
        .Field("pieceWidth", &ConfettiBurst::pieceWidth)
        .Field("sortingOrder", &ConfettiBurst::sortingOrder)
        .Field("colors", &ConfettiBurst::colors);
}

}  // namespace

void RegisterServicesComponents(engine::ComponentRegistry& registry) {
    RegisterSoundData(registry);
    registry.Register<SoundManager>("SoundManager").Field("soundData", &SoundManager::soundData);
    registry.Register<AssetSpawner>("AssetSpawner")
        .Field("_particleReferences", &AssetSpawner::_particleReferences);
    // Registered by name alone, as it has no authored fields.
    registry.Register<NotifyOnDestroy>("NotifyOnDestroy");
    RegisterConfettiBurst(registry);
    // The class registers itself, so its template name and fields are changed there and not here.
    ButtonClickSound::Register(registry);
    // The type is given again as a template argument because a static function cannot tell through
    // which derived class it was called. When another controller is added, the scope, the argument
    // and the string all have to name it.
    ShowInterstitialController::RegisterAs<ShowInterstitialController>(registry,
                                                                       "ShowInterstitialController");
    ShowRewardedController::RegisterAs<ShowRewardedController>(registry, "ShowRewardedController");
    ShowMrecController::RegisterAs<ShowMrecController>(registry, "ShowMrecController");
    ShowHideBannerController::RegisterAs<ShowHideBannerController>(registry, "ShowHideBannerController");
    // ---- start-up (h-startup) ----
    RegisterStartupComponents(registry);
    // ---- end start-up ----
}
