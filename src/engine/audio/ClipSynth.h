#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Makes every sound the game plays in code, so nothing is downloaded or
// shipped as a file: short effects ("Ding", "Punch", ...), the running-feet
// and clock loops, and the music tracks "BGM" and "Lobby". The same name
// always gives the same samples.
class ClipSynth {
public:
    // Every clip name, in a stable order.
    static const std::vector<std::string>& Names();
    static bool Knows(std::string_view name);
    // Clips meant to repeat seamlessly ("Running", "ClockTick", the music).
    static bool IsLoopable(std::string_view name);

    // A fresh clip; null and an error naming it for an unknown name.
    static std::shared_ptr<const AudioClip> Synthesize(std::string_view name);

    // Synthesized on the first request, shared afterwards. In a release build
    // an effect takes about a millisecond, a music track about 10 ms, all of
    // them together about 40 ms (bench_audio): ask for them while loading.
    std::shared_ptr<const AudioClip> Get(std::string_view name);

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache_;
};

}  // namespace engine
