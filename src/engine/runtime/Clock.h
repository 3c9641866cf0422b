#pragma once

namespace engine {

// The game clock of one world. Game time = real time × time scale; a time
// scale of 0 stops physics steps, game-time waits and game-time tweens.
// All values are seconds.
class Clock {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // A long hitch (a breakpoint, a dragged window) is not replayed as
    // hundreds of physics steps.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Game seconds of the current frame (the fixed step while fixed hooks run).
    float DeltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return kFixedDeltaTime; }
    // Game seconds since the world started.
    double Time() const { return time_; }
    // Real seconds since the world started (never scaled, never paused).
    double RealTime() const { return realTime_; }
    long FrameCount() const { return frameCount_; }

    // Advances one frame by `realDelta` seconds; returns the game delta.
    float BeginFrame(float realDelta);
    bool InFixedStep() const { return inFixedStep_; }
    void SetInFixedStep(bool inStep) { inFixedStep_ = inStep; }

    // Fixed-step accumulator of game time.
    bool TakeFixedStep();

private:
    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double realTime_ = 0.0;
    double accumulator_ = 0.0;
    long frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
