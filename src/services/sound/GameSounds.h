#pragma once

#include <vector>

#include "engine/audio/ClipRecipe.h"

// Every sound the game plays, made in code by engine::ClipSynth: short
// effects ("Ding", "Punch", ...), the running-feet and clock loops, and the
// music tracks "BGM" and "Lobby". The tracks are songs, streamed: made as
// they play, a block at a time, so neither is ever held whole. In a release
// build an effect takes about a millisecond to make and a track's score
// about 7 ms (one silent pass finds its loudness), all of them together
// about 30 ms (bench_services); playing a track costs about 8 µs of every
// 10 ms (bench_audio).
class GameSounds {
public:
    GameSounds() = delete;

    static std::vector<engine::ClipRecipe> Recipes();
};
