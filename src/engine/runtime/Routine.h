#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameTime, RealTime, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;             // GameTime/RealTime: how long, from the moment of suspension
    std::function<bool()> condition;  // Until: resume in the first frame it holds
};

// The return type of a routine: a C++20 coroutine owned by a component and
// driven by the world's frame loop. Write "wait and then" steps as
//     Routine Blink() { co_await Wait(0.5); Hide(); co_await NextFrame(); Show(); }
// and start it with Component::StartRoutine(Blink()).
class Routine {
public:
    struct promise_type {
        RoutineWait wait;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Awaitable that records its wait in the routine's promise and suspends.
struct RoutineAwaiter {
    RoutineWait wait;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time; a wait of 0 or less still waits one frame.
inline RoutineAwaiter Wait(double seconds) {
    return {{RoutineWait::Kind::GameTime, seconds, {}}};
}
// Waits `seconds` of real time, ignoring the time scale.
inline RoutineAwaiter WaitRealtime(double seconds) {
    return {{RoutineWait::Kind::RealTime, seconds, {}}};
}
// Resumes in the next frame.
inline RoutineAwaiter NextFrame() {
    return {{RoutineWait::Kind::NextFrame, 0.0, {}}};
}
// Resumes in the first later frame in which `condition` holds.
inline RoutineAwaiter WaitUntil(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Until, 0.0, std::move(condition)}};
}

}  // namespace engine
