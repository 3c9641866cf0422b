/*
 * Takes the place of a real haptics output by appending each played preset to a list, in order and
 * with repeats.
 */
#pragma once

#include <vector>

#include "engine/platform/Haptics.h"

namespace engine {

// Remembers every preset played, for tests.
class HapticsRecorder : public Haptics {
public:
    void Play(HapticPreset preset) override { played_.push_back(preset); }

    // Refers to the live list, so later plays show up in it and Clear empties it.
    const std::vector<HapticPreset>& Played() const { return played_; }
    int Count(HapticPreset preset) const;
    void Clear() { played_.clear(); }

private:
    std::vector<HapticPreset> played_;
};

}  // namespace engine
