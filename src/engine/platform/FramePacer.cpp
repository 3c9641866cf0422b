/*
 * Measures frame times and sleeps away what is left of each frame's period. BeginFrame stamps the
 * start that Remaining counts from, so without it no wait happens; clock and sleep both go through
 * replaceable hooks.
 */
#include "engine/platform/FramePacer.h"

#include <cmath>
#include <thread>

namespace engine {

FramePacer::FramePacer(double framesPerSecond, Hooks hooks) : hooks_(std::move(hooks)) {
    if (!hooks_.now) {
        hooks_.now = [] { return Clock::now(); };
    }
    if (!hooks_.sleepUntil) {
        hooks_.sleepUntil = [](Clock::time_point until) { std::this_thread::sleep_until(until); };
    }
    SetRate(framesPerSecond);
}

void FramePacer::SetRate(double framesPerSecond) {
    rate_ = std::isfinite(framesPerSecond) && framesPerSecond > 0.0 ? framesPerSecond : kDefaultRate;
}

float FramePacer::BeginFrame() {
    const Clock::time_point now = hooks_.now();
    const float delta = started_ ? std::chrono::duration<float>(now - frameStart_).count() : 0.0f;
    frameStart_ = now;
    started_ = true;
    return delta;
}

FramePacer::Clock::duration FramePacer::Remaining(double framesPerSecond) const {
    // The negated comparison also catches NaN, which would pass a plain `<= 0.0` test.
    if (!started_ || !(framesPerSecond > 0.0)) {
        return Clock::duration::zero();
    }
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    // At 50 frames per second the period is 20 ms: a frame begun at 100 ms and checked at 112 ms
    // has 8 ms left, and at 125 ms the result is clamped to zero.
    const Clock::duration left = frameStart_ + period - hooks_.now();
    return left > Clock::duration::zero() ? left : Clock::duration::zero();
}

void FramePacer::WaitForNextFrame() {
    const Clock::duration left = Remaining();
    if (left > Clock::duration::zero()) {
        hooks_.sleepUntil(hooks_.now() + left);
    }
}

}  // namespace engine
