/*
 * Counts one preset among the recorded plays with a linear scan.
 */
#include "engine/platform/HapticsRecorder.h"

#include <algorithm>

namespace engine {

int HapticsRecorder::Count(HapticPreset preset) const {
    return static_cast<int>(std::count(played_.begin(), played_.end(), preset));
}

}  // namespace engine
