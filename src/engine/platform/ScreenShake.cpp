/*
 * Keeps one shake as a peak amplitude, a total duration and the time left, and derives the offset
 * from them on demand. Request sets the duration and the time left together, and Update clears
 * both at the end, so a running shake has a nonzero duration to divide by.
 */
#include "engine/platform/ScreenShake.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Two unrelated frequencies so the picture wobbles rather than slides.
constexpr double kShakeHzX = 31.0;
constexpr double kShakeHzY = 23.0;

}  // namespace

void ScreenShake::Request(float amplitude, double seconds) {
    // The negated comparisons also refuse NaN, which `<= 0` would let through.
    if (!(amplitude > 0.0f) || !(seconds > 0.0))
        return;
    // A new shake competes with the faded strength, not the peak: with a shake of 10 half over, 5
    // replaces it and 4 is dropped.
    const float current = IsShaking() ? amplitude_ * static_cast<float>(remaining_ / duration_) : 0.0f;
    if (amplitude < current)
        return;
    amplitude_ = amplitude;
    duration_ = seconds;
    remaining_ = seconds;
}

void ScreenShake::Update(double realSeconds) {
    if (!(realSeconds > 0.0) || !IsShaking())
        return;
    remaining_ -= realSeconds;
    if (remaining_ <= 0.0)
        Clear();
}

void ScreenShake::Clear() {
    amplitude_ = 0.0f;
    duration_ = 0.0;
    remaining_ = 0.0;
}

Vec2 ScreenShake::Offset() const {
    if (!IsShaking())
        return {};
    const double t = duration_ - remaining_;
    const double strength = amplitude_ * (remaining_ / duration_);
    const double w = 2.0 * std::numbers::pi;
    return {static_cast<float>(strength * std::sin(w * kShakeHzX * t + 0.5)),
            static_cast<float>(strength * std::cos(w * kShakeHzY * t))};
}

}  // namespace engine
