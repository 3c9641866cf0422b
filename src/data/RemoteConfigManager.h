#pragma once

#include <string_view>

#include "KorbaltFoundation/remoteconfig/RemoteConfigValue.h"

// The one remote tuning value of the game and its default.
class RemoteConfigManager {
public:
    RemoteConfigManager() = delete;

    static constexpr std::string_view INTERSTITIAL_SHOW_INTERVAL = "interstitial_show_interval";

    // Hands the defaults to the remote-config service; called right after
    // the analytics service starts.
    static void Init();
    // Seconds between two interstitials: the fetched value once active,
    // the default (10) until then.
    static double InterstitialShowInterval();

    static const KorbaltFoundation::RemoteConfigDefaults& Defaults();
};
