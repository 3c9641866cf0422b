#include "engine/runtime/Clock.h"

#include <algorithm>

namespace engine {

float Clock::BeginFrame(float realDelta) {
    realDelta = std::clamp(realDelta, 0.0f, kMaximumDeltaTime);
    ++frameCount_;
    unscaledDeltaTime_ = realDelta;
    deltaTime_ = realDelta * timeScale_;
    realTime_ += realDelta;
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
    return deltaTime_;
}

bool Clock::TakeFixedStep() {
    // A hair of tolerance keeps 1/60 s frames from drifting a step late.
    constexpr double kEpsilon = 1e-9;
    if (accumulator_ + kEpsilon < kFixedDeltaTime) {
        return false;
    }
    accumulator_ -= kFixedDeltaTime;
    return true;
}

}  // namespace engine
