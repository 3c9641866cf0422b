/*
 * Turns waypoints into samples with a running distance beside each, then answers a fraction of the
 * length by binary search and interpolation.
 */
#include "engine/tween/internal/TweenPath.h"

#include <algorithm>
#include <cmath>

namespace engine {

TweenPath::TweenPath(const std::vector<Vec2>& waypoints, int samplesPerSegment) {
    if (waypoints.empty()) {
        return;
    }
    const int samples = std::max(1, samplesPerSegment);
    // Neighbouring segments share a waypoint: 3 waypoints at 10 samples give 2 * 10 + 1 = 21
    // points.
    samples_.reserve((waypoints.size() - 1) * static_cast<std::size_t>(samples) + 1);
    samples_.push_back(waypoints.front());
    for (std::size_t i = 1; i < waypoints.size(); ++i) {
        for (int s = 1; s <= samples; ++s) {
            samples_.push_back(Vec2::Lerp(waypoints[i - 1], waypoints[i], static_cast<float>(s) / samples));
        }
    }
    distances_.reserve(samples_.size());
    float walked = 0.0f;
    distances_.push_back(0.0f);
    for (std::size_t i = 1; i < samples_.size(); ++i) {
        walked += Vec2::Distance(samples_[i - 1], samples_[i]);
        distances_.push_back(walked);
    }
}

Vec2 TweenPath::PointAt(float fraction) const {
    if (samples_.empty()) {
        return {};
    }
    const float f = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
    // With distances 0, 3, 4, a fraction of 0.5 wants 2, which lies 2/3 of the way from sample 0
    // to sample 1.
    const float wanted = f * Length();
    // The first sample strictly beyond `wanted`; zero-length steps are skipped.
    const auto after = std::upper_bound(distances_.begin(), distances_.end(), wanted);
    // Reached at fraction 1, and for a path of zero length.
    if (after == distances_.end()) {
        return samples_.back();
    }
    // At least 1, since the first distance is 0 and `wanted` is never below it.
    const auto i = static_cast<std::size_t>(after - distances_.begin());
    const float step = distances_[i] - distances_[i - 1];
    const float t = step > 0.0f ? (wanted - distances_[i - 1]) / step : 0.0f;
    return Vec2::Lerp(samples_[i - 1], samples_[i], t);
}

}  // namespace engine
