#pragma once

#include "data/GameEnums.h"

// Sounds from gameplay. The sound manager is an optional singleton (headless
// tools and tests run without one), and gameplay plays and stops sounds in a
// dozen places, so the null check lives here once. Everything else gameplay
// reaches directly: VibrateUtil, PlayerDataManager, GameAnalytics.
class GameplayServices {
public:
    GameplayServices() = delete;

    // Through SoundManager; nothing when there is none.
    static void PlaySound(GameSound sound);
    static void StopSound(GameSound sound);
};
