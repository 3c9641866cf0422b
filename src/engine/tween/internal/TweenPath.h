#pragma once

#include <cstddef>
#include <vector>

#include "engine/runtime/Vec2.h"

namespace engine {

// Straight segments through waypoints, sampled into a table of points and
// the distance walked to each, so a position is found by the fraction of the
// whole length travelled: a walk along it has one speed from end to end.
class TweenPath {
public:
    TweenPath() = default;
    // `samplesPerSegment` ≥ 1 points per segment, plus the last waypoint.
    TweenPath(const std::vector<Vec2>& waypoints, int samplesPerSegment);

    // World units along the samples.
    float Length() const { return distances_.empty() ? 0.0f : distances_.back(); }
    // The point `fraction` (clamped to 0..1) of the length from the start.
    Vec2 PointAt(float fraction) const;
    std::size_t SampleCount() const { return samples_.size(); }

private:
    std::vector<Vec2> samples_;
    std::vector<float> distances_;  // from the start to each sample
};

}  // namespace engine
