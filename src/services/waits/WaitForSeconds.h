#pragma once

#include "engine/runtime/Routine.h"

// A reusable wait of game time: `co_await wait;` any number of times, from
// any routine. Handed out by Yielders::Get.
class WaitForSeconds {
public:
    explicit WaitForSeconds(double seconds) : seconds_(seconds) {}

    double Seconds() const { return seconds_; }

    bool await_ready() const noexcept { return false; }
    void await_suspend(engine::Routine::Handle handle) const {
        handle.promise().wait = engine::RoutineWait{engine::RoutineWait::Kind::GameTime, seconds_, {}};
    }
    void await_resume() const noexcept {}

private:
    double seconds_;
};
