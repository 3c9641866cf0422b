#pragma once

#include <vector>

#include "engine/audio/ClipRecipe.h"

// Every sound the game plays, made in code by engine::ClipSynth: short
// effects ("Ding", "Punch", ...), the running-feet and clock loops, and the
// music tracks "BGM" and "Lobby". In a release build an effect takes about a
// millisecond to make, a music track about 10 ms, all of them together
// about 40 ms (bench_services).
class GameSounds {
public:
    GameSounds() = delete;

    static std::vector<engine::ClipRecipe> Recipes();
};
