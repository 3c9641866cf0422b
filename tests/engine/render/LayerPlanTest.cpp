#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/internal/FrameDamage.h"
#include "engine/render/internal/LayerPlan.h"

using namespace engine;

namespace {

// A frame of dots at these heights, bottom first.
DrawList Frame(const std::vector<float>& dots) {
    DrawList list;
    for (float y : dots) {
        list.Add(EllipseShape{{0, y}});
    }
    return list;
}

std::vector<float> Still(int count) {
    std::vector<float> dots;
    for (int i = 0; i < count; ++i) {
        dots.push_back(static_cast<float>(i));
    }
    return dots;
}

std::vector<float> With(std::vector<float> dots, size_t index, float y) {
    dots[index] = y;
    return dots;
}

// Each dot touches a 5-pixel square 10 pixels a unit up the list: dots
// less than half a unit apart touch each other.
std::vector<Rect> Bounds(const std::vector<float>& dots) {
    std::vector<Rect> bounds;
    for (float y : dots) {
        bounds.push_back({0.0f, y * 10.0f, 5.0f, 5.0f});
    }
    return bounds;
}

// What the plan does with a frame, and which dots the picture holds.
struct Outcome {
    LayerPlan::Action action = LayerPlan::Action::None;
    std::size_t count = 0;

    bool operator==(const Outcome&) const = default;
};

// The plan, and what tells it which commands stood still, as the backend has them.
struct Plan {
    LayerPlan layers;
    FrameDamage frames;

    LayerPlan::Step Next(const std::vector<float>& dots, const LayerPlan::View& view) {
        const DrawList list = Frame(dots);
        const std::vector<Rect> bounds = Bounds(dots);
        frames.Next(list.Commands(), bounds, view);
        return layers.Next(list, view, bounds, frames.StoodStill());
    }
    void Decline() { layers.Decline(); }
    void Forget() { layers.Forget(); }
};

Outcome Next(Plan& plan, const std::vector<float>& dots, const LayerPlan::View& view = {}) {
    const LayerPlan::Step step = plan.Next(dots, view);
    return {step.action, step.count};
}

std::vector<bool> Pictured(Plan& plan, const std::vector<float>& dots) {
    return plan.Next(dots, {}).pictured;
}

void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "{action " << static_cast<int>(o.action) << ", " << o.count << " commands}";
}

}  // namespace

// Frame after frame, what the plan draws from the picture; each step
// follows the ones above it.
TEST(LayerPlan, PicturesWhatStoodStillAndRedrawsOnlyWhenItMoved) {
    using Action = LayerPlan::Action;
    const std::vector<float> twenty = Still(20);
    LayerPlan::View moved;
    moved.camera.SetPosition({1, 0});
    LayerPlan::View resized;
    resized.width = 800;
    struct Step {
        const char* what;
        std::vector<float> dots;
        LayerPlan::View view;
        Outcome expected;
    } steps[] = {
        {"a first frame has nothing to compare with", twenty, {}, {}},
        {"the same again: pictured whole", twenty, {}, {Action::Redraw, 20}},
        {"still the same: drawn from the picture", twenty, {}, {Action::Draw, 20}},
        {"the top dot moves: the rest is pictured", With(twenty, 19, 50), {}, {Action::Redraw, 19}},
        {"it keeps moving: the picture holds", With(twenty, 19, 51), {}, {Action::Draw, 19}},
        {"a few more dots come and go on top", Still(23), {}, {Action::Draw, 19}},
        {"a dot low down moves off, under nothing", With(Still(23), 5, 60), {}, {Action::Redraw, 22}},
        {"it is back where it was: the picture holds", Still(23), {}, {Action::Draw, 22}},
        {"one more standing still is not worth a redraw", Still(23), {}, {Action::Draw, 22}},
        {"the camera moved", Still(23), moved, {}},
        {"and stays there", Still(23), moved, {Action::Redraw, 23}},
        {"the window was resized", Still(23), resized, {}},
        {"the bottom dot moves every frame", With(Still(23), 0, 70), resized, {Action::Redraw, 22}},
        {"and again: the rest stays pictured", With(Still(23), 0, 71), resized, {Action::Draw, 22}},
    };
    Plan plan;
    for (const Step& step : steps) {
        EXPECT_EQ(Next(plan, step.dots, step.view), step.expected) << step.what;
    }
}

// Drawn after the picture, a moving dot ends on top of it: one that passes
// under a still dot (before it in the list) keeps that dot out of the
// picture while they touch; one passing over it does not.
TEST(LayerPlan, WhatAMovingCommandPassesUnderIsLeftOutOfThePicture) {
    const std::vector<float> far = {20.0f, 3.0f, 10.0f};
    Plan plan;
    Next(plan, far);
    ASSERT_EQ(Pictured(plan, {20.2f, 3.0f, 10.0f}), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(Pictured(plan, {3.1f, 3.0f, 10.0f}), (std::vector<bool>{false, false, true}))
        << "the moving dot reaches under the one at 3, so the picture is drawn without it";
    EXPECT_EQ(Pictured(plan, {3.2f, 3.0f, 10.0f}), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Pictured(plan, {20.4f, 3.0f, 10.0f}), (std::vector<bool>{false, false, true}))
        << "gone again: the picture still holds";

    Plan over;
    Next(over, {3.0f, 10.0f, 20.0f});
    Next(over, {3.0f, 10.0f, 20.2f});
    EXPECT_EQ(Pictured(over, {3.0f, 10.0f, 3.1f}), (std::vector<bool>{true, true, false}))
        << "drawn over the still dots, the moving one changes nothing under it";
}

// A command coming or going in the middle of the list (a particle, a line
// being drawn) leaves those above it standing still.
TEST(LayerPlan, ACommandComingInTheMiddleLeavesTheOthersStill) {
    Plan plan;
    Next(plan, Still(10));
    std::vector<float> withOne = Still(10);
    withOne.insert(withOne.begin() + 5, 100.0f);
    std::vector<bool> expected(11, true);
    expected[5] = false;
    EXPECT_EQ(Pictured(plan, withOne), expected);
    EXPECT_EQ(Next(plan, Still(10)), (Outcome{LayerPlan::Action::Draw, 10})) << "and it goes again";
}

TEST(LayerPlan, ADeclinedOrForgottenPictureIsDrawnAsUsual) {
    using Action = LayerPlan::Action;
    const std::vector<float> ten = Still(10);
    Plan plan;
    Next(plan, ten);
    ASSERT_EQ(Next(plan, ten), (Outcome{Action::Redraw, 10}));
    plan.Decline();
    EXPECT_EQ(Next(plan, ten), Outcome{}) << "declined while it stays as it is";
    EXPECT_EQ(Next(plan, With(ten, 9, 40)), (Outcome{Action::Redraw, 9}))
        << "what is left after a change is weighed again";
    plan.Forget();
    EXPECT_EQ(Next(plan, With(ten, 9, 41)), (Outcome{Action::Redraw, 9}))
        << "a forgotten picture is drawn again";
}
