#pragma once

#include <chrono>
#include <functional>

namespace engine {

// Holds a windowed game to a frame rate: each frame is measured from its own
// start, and the wait until the next one is slept away instead of spinning,
// so a game with nothing to do costs almost nothing. A frame that ran late
// starts the next one at once and is not made up later.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    struct Hooks {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::time_point)> sleepUntil;
    };

    static constexpr double kDefaultRate = 60.0;

    // `hooks` left empty use the steady clock and a real sleep.
    explicit FramePacer(double framesPerSecond = kDefaultRate, Hooks hooks = {});

    // A rate of 0 or below, or not a number, keeps the default.
    void SetRate(double framesPerSecond);
    double Rate() const { return rate_; }

    // Marks the start of a frame; the seconds since the previous start (0 for the first).
    float BeginFrame();
    // How long until the next frame is due (zero when it already is), at
    // the pacer's rate or at another one (a window in the background).
    Clock::duration Remaining() const { return Remaining(rate_); }
    Clock::duration Remaining(double framesPerSecond) const;
    // Sleeps until the next frame is due.
    void WaitForNextFrame();

private:
    double rate_ = kDefaultRate;
    Hooks hooks_;
    Clock::time_point frameStart_{};
    bool started_ = false;
};

}  // namespace engine
