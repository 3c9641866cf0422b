/*
 * Runs whole EngineWorld frames on a null backend and checks that the systems work together: a
 * queued press reaches a component through its collider, a tween moves the object, and the picture
 * is rendered and presented. MakeButton builds the object to press, and its PressCounter counts
 * what arrives. Pointer events are pushed first and delivered by the next call to Frame.
 */
#include <gtest/gtest.h>

#include "HeadlessEngine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"

namespace {

struct PressCounter : engine::Component {
    int presses = 0;
    void OnPointerDown(const engine::PointerEvent&) override { ++presses; }
};

// Both references point into the world, so a Button must not be used once its engine is gone.
struct Button {
    engine::GameObject& object;
    PressCounter& counter;
};

Button MakeButton(engine::World& world, engine::Vec2 at) {
    engine::GameObject& object = world.CreateObject("Button");
    object.GetTransform().SetPosition(at);
    object.AddComponent<engine::BoxCollider>();
    object.AddComponent<engine::SpriteRenderer>().SetSprite("Switch");
    return {object, object.AddComponent<PressCounter>()};
}

TEST(EngineWorld, OneHeadlessFramePicksPressesMovesTweensRendersAndPresents) {
    setup_test::HeadlessEngine e;
    Button button = MakeButton(e.World(), {0, 0});
    // Linear easing keeps the expected position simple: 2 units in 1 second make 2 / 60, about
    // 0.033, after one frame.
    e.engine->Tweens().MoveTo(button.object.GetTransform(), {0, 2}, 1.0f).SetEase(engine::EaseType::Linear);
    e.engine->Input().PushPointerDown({0.1f, 0.1f});
    e.engine->Frame(1.0f / 60.0f);
    EXPECT_EQ(button.counter.presses, 1) << "input sees the colliders physics knows";
    EXPECT_NEAR(button.object.GetTransform().Position().y, 2.0f / 60.0f, 1e-4f);
    EXPECT_EQ(e.backend.FramesRendered(), 1);
    EXPECT_EQ(e.backend.FramesPresented(), 1);
    ASSERT_EQ(e.backend.LastFrame().commands.size(), 1u);
    // The orthographic size is half the height of the view: 16 / 2 = 8.
    EXPECT_NEAR(e.backend.LastFrame().camera.OrthographicSize(), 8.0f, 1e-6f)
        << "the 9 x 16 background fills the view";
}

TEST(EngineWorld, AFrameTheRenderSystemHoldsBackIsNotPresented) {
    setup_test::HeadlessEngine e;
    MakeButton(e.World(), {0, 0});
    e.engine->Render().SetSkipUnchanged(true);
    e.engine->Frame(1.0f / 60.0f);
    // Nothing has changed since the first frame, so this one adds to neither counter.
    e.engine->Frame(1.0f / 60.0f);
    EXPECT_EQ(e.backend.FramesRendered(), 1);
    EXPECT_EQ(e.backend.FramesPresented(), 1) << "the unchanged picture stays on screen";
}

TEST(EngineWorld, WindowedPointersMapThroughTheCameraIntoTheViewport) {
    setup_test::HeadlessEngine e;  // a 1080 x 1920 viewport
    Button button = MakeButton(e.World(), {2, 4});
    e.engine->MapPointerThroughCamera();
    engine::Vec2 top = e.engine->Input().ScreenToWorld({540, 0});
    // Pixel 540 is half of 1080, hence x = 0. Screen y runs down from the top edge while world y
    // runs up, so pixel row 0 is y = 8.
    EXPECT_NEAR(top.x, 0.0f, 1e-4f);
    EXPECT_NEAR(top.y, 8.0f, 1e-4f);
    // With the mapping on, a pointer is pushed in pixels. At 1920 / 16 = 120 pixels per unit, (2,
    // 4) becomes (780, 480).
    e.engine->Input().PushPointerDown(e.engine->Input().WorldToScreen({2, 4}));
    e.engine->Frame(1.0f / 60.0f);
    EXPECT_EQ(button.counter.presses, 1);
}

}  // namespace
