#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenSystem.h"

// A world with a tween system, one object to move, a plain value to tween
// and a journal for callbacks. Frames are 1/60 s.
struct TweenFixture : ::testing::Test {
    engine::World world;
    engine::TweenSystem& tweens = world.AddSystem<engine::TweenSystem>();
    engine::GameObject& mover = world.CreateObject("mover");
    float value = 0.0f;
    std::vector<std::string> journal;

    long Frame() const { return world.Time().FrameCount(); }

    // `value` from where it is to `end` over `seconds`, linear.
    engine::Tween ValueTo(float end, float seconds) {
        return tweens.FloatTo([this] { return value; }, [this](float v) { value = v; }, end, seconds)
            .SetEase(engine::EaseType::Linear);
    }
    // Writes "<label>@<frame>" to the journal.
    std::function<void()> Note(std::string label) {
        return [this, label] { journal.push_back(label + "@" + std::to_string(Frame())); };
    }
};
