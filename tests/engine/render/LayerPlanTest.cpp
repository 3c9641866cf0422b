#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        LayerPlan::Step expected;
    } steps[] = {
        {"a first frame has nothing to compare with", twenty, {}, {}},
        {"the same again: pictured whole", twenty, {}, {Action::Redraw, 20}},
        {"still the same: drawn from the picture", twenty, {}, {Action::Draw, 20}},
        {"the top dot moves: the rest is pictured", With(twenty, 19, 50), {}, {Action::Redraw, 19}},
        {"it keeps moving: the picture holds", With(twenty, 19, 51), {}, {Action::Draw, 19}},
        {"a few more dots come and go on top", Still(23), {}, {Action::Draw, 19}},
        {"and a dot low down moves", With(Still(23), 5, 60), {}, {Action::Redraw, 5}},
        {"it is back: the picture of five holds", Still(23), {}, {Action::Draw, 5}},
        {"the frame stood still long enough above it", Still(23), {}, {Action::Redraw, 23}},
        {"the camera moved", Still(23), moved, {}},
        {"and stays there", Still(23), moved, {Action::Redraw, 23}},
        {"the window was resized", Still(23), resized, {}},
        {"the bottom dot moves every frame", With(Still(23), 0, 70), resized, {}},
        {"and again", With(Still(23), 0, 71), resized, {}},
    };
    LayerPlan plan;
    for (const Step& step : steps) {
        EXPECT_EQ(plan.Next(Frame(step.dots), step.view), step.expected) << step.what;
    }
}

TEST(LayerPlan, ADeclinedOrForgottenPictureIsDrawnAsUsual) {
    using Action = LayerPlan::Action;
    const std::vector<float> ten = Still(10);
    LayerPlan plan;
    plan.Next(Frame(ten), {});
    ASSERT_EQ(plan.Next(Frame(ten), {}), (LayerPlan::Step{Action::Redraw, 10}));
    plan.Decline();
    EXPECT_EQ(plan.Next(Frame(ten), {}), LayerPlan::Step{}) << "declined while it stays as it is";
    EXPECT_EQ(plan.Next(Frame(With(ten, 9, 40)), {}), (LayerPlan::Step{Action::Redraw, 9}))
        << "what is left after a change is weighed again";
    plan.Forget();
    EXPECT_EQ(plan.Next(Frame(With(ten, 9, 41)), {}), (LayerPlan::Step{Action::Redraw, 9}))
        << "a forgotten picture is drawn again";
}
