/*
 * Runs a real world over a null backend and checks which draw commands, and how many frames, come
 * out of its render system. A test sets up objects, runs frames through the world and then reads
 * either the backend's last command list or its count of rendered frames. The later tests cover
 * the cases in which a frame is left out: a backend that records nothing, a picture that has not
 * changed and a closed draw gate. The backend, atlas and camera belong to the fixture, so a test
 * can change them between frames and the next frame sees it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {

// A world with a render system over a null backend and a one-sprite atlas.
class RenderWorld : public ::testing::Test {
protected:
    void SetUp() override {
        VectorSprite toilet("Toilet3");
        toilet.AddFill({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, Color::White());
        atlas_.Add(std::move(toilet));
        world_.AddSystem<RenderSystem>(world_, backend_, atlas_, camera_);
    }
    // The result refers to the frame the backend holds, so finish reading it before running
    // another one.
    const std::vector<DrawCommand>& Frame() {
        world_.RunFrames(1);
        return backend_.LastFrame().commands;
    }
    NullRenderBackend backend_;
    SpriteAtlas atlas_;
    Camera camera_;
    // Declared last so that it is destroyed first: its render system was built on the three
    // members above and must not outlive them.
    World world_;
};

}  // namespace

TEST_F(RenderWorld, CollectsActiveRenderersSortedWithTheirObjectsPlacement) {
    GameObject& parent = world_.CreateObject("Level");
    parent.GetTransform().SetLocalPosition({1, 2});
    parent.GetTransform().SetLocalScale({0.3f, 0.3f});
    // The child gets no placement of its own, so the position (1, 2) and scale 0.3 expected below
    // can only come from the parent.
    GameObject& toilet = world_.CreateObject("ToiletMen", &parent);
    auto& sprite = toilet.AddComponent<SpriteRenderer>();
    sprite.SetSprite("Toilet3");
    sprite.SetSortingLayer(2);
    sprite.SetFlipX(true);
    sprite.SetColor(Color::Red());
    sprite.SetAlpha(0.5f);
    auto& line = world_.CreateObject("LineMen(Clone)").AddComponent<LineRenderer>();
    // Both points start at the origin. Only point 1 is set afterwards, which is why the drawn line
    // runs from (0, 0) to (3, 3).
    line.SetPositionCount(2);
    line.SetPosition(1, {3, 3});
    line.SetPosition(5, {9, 9});  // out of range: ignored
    line.SetSortingLayer(1);
    world_.CreateObject("Caption").AddComponent<TextRenderer>().SetText("关卡 1");

    // The objects were created as sprite, line, text with layers 2, 1, 0, so creation order would
    // give exactly the reverse of what is expected here.
    const auto& commands = Frame();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<TextShape>(commands[0].shape));  // layer 0
    const auto& drawn = std::get<PolylineShape>(commands[1].shape);
    EXPECT_EQ(drawn.points, (std::vector<Vec2>{{0, 0}, {3, 3}}));
    const DrawCommand& s = commands[2];
    EXPECT_EQ(std::get<SpriteShape>(s.shape).sprite, &atlas_.Find("Toilet3"));
    EXPECT_EQ(s.transform.position, (Vec2{1, 2}));
    EXPECT_NEAR(s.transform.scale.x, 0.3f, 1e-6f);
    EXPECT_TRUE(s.transform.flipX);
    EXPECT_EQ(s.tint, (Color{1, 0, 0, 0.5f}));

    toilet.SetActive(false);
    line.SetEnabled(false);
    EXPECT_EQ(Frame().size(), 1u) << "inactive objects and disabled renderers draw nothing";
}

TEST_F(RenderWorld, UnknownSpriteDrawsNothingAndWarnsOnceOverManyFrames) {
    LogCapture log;
    world_.CreateObject("Toilet").AddComponent<SpriteRenderer>().SetSprite("Toilet_Men_99");
    // The sprite is missing in all five frames, yet one log line is expected, not five.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Frame().empty());
    }
    EXPECT_EQ(log.Count("Sprite not found in atlas: Toilet_Men_99"), 1);
}

TEST_F(RenderWorld, LocalSpaceLinesFollowTheirObject) {
    GameObject& hint = world_.CreateObject("Hint");
    hint.GetTransform().SetLocalPosition({2, 0});
    hint.GetTransform().SetLocalRotation(90);
    auto& line = hint.AddComponent<LineRenderer>();
    line.SetPositions({{0, 0}, {1, 0}});
    line.SetUseWorldSpace(false);
    // In local space the points stay as given and the command carries the object's transform. In
    // world space the points are already final, so the transform's position must be zero or the
    // line would be shifted twice.
    const DrawCommand& c = Frame().at(0);
    EXPECT_EQ(c.transform.position, (Vec2{2, 0}));
    EXPECT_FLOAT_EQ(c.transform.rotation, 90.0f);
    line.SetUseWorldSpace(true);
    EXPECT_EQ(Frame().at(0).transform.position, (Vec2{}));
}

TEST_F(RenderWorld, ABackendThatWantsNoFramesGetsNoDrawList) {
    world_.CreateObject("Caption").AddComponent<TextRenderer>().SetText("关卡 1");
    ASSERT_EQ(Frame().size(), 1u);
    // The caption is still active, so an empty list and an unchanged count of 1 show that
    // collecting was skipped as well as drawing.
    backend_.SetRecording(false);
    world_.RunFrames(1);
    EXPECT_EQ(world_.GetSystem<RenderSystem>()->LastFrame().Commands().size(), 0u);
    EXPECT_EQ(backend_.FramesRendered(), 1) << "a headless run skips the whole draw";
}

TEST_F(RenderWorld, ALineCollapsedOntoOnePointDrawsNothing) {
    auto& line = world_.CreateObject("LineFalse").AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(0, {1, 1});
    line.SetPosition(1, {1, 1});
    EXPECT_TRUE(Frame().empty());
    line.SetPosition(1, {2, 1});
    EXPECT_EQ(Frame().size(), 1u);
}

TEST_F(RenderWorld, AStillScreenIsDrawnOnceUntilSomethingOnItChanges) {
    auto& render = *world_.GetSystem<RenderSystem>();
    render.SetSkipUnchanged(true);
    GameObject& caption = world_.CreateObject("Caption");
    caption.AddComponent<TextRenderer>().SetText("关卡 1");
    struct Step {
        const char* what;
        std::function<void()> change;
        bool drawn;
    };
    // The steps share one world and each starts from the picture the last one left, so their order
    // matters. The step after the shake changes nothing itself but must be drawn, because the
    // frame before it was shown displaced. Switching off the only renderer also needs a frame, to
    // clear the caption away.
    const std::vector<Step> steps = {
        {"the first frame", [] {}, true},
        {"nothing changed", [] {}, false},
        {"still nothing", [] {}, false},
        {"an object moved",
         [&] {
             caption.GetTransform().SetLocalPosition({0, 1});
         },
         true},
        {"settled again", [] {}, false},
        {"the camera moved",
         [&] {
             camera_.SetPosition({1, 0});
         },
         true},
        {"the screen shakes",
         [&] {
             backend_.SetShakeOffset({0.1f, 0});
         },
         true},
        {"the shake is over", [] {}, true},
        {"the window asks for a redraw", [&] { render.Invalidate(); }, true},
        {"a renderer is switched off", [&] { caption.SetActive(false); }, true},
    };
    for (const Step& step : steps) {
        step.change();
        // The backend's count runs over the whole test, so each step compares it with the value
        // just before its own frame.
        const int before = backend_.FramesRendered();
        world_.RunFrames(1);
        EXPECT_EQ(backend_.FramesRendered() - before, step.drawn ? 1 : 0) << step.what;
        EXPECT_EQ(render.Drew(), step.drawn) << step.what;
        EXPECT_EQ(render.Skipped(), !step.drawn) << step.what;
    }
}

TEST_F(RenderWorld, TheGateHoldsFramesBackAndTheFirstLetThroughIsDrawnInFull) {
    auto& render = *world_.GetSystem<RenderSystem>();
    render.SetSkipUnchanged(true);
    world_.CreateObject("Caption").AddComponent<TextRenderer>().SetText("关卡 1");
    bool open = false;
    // The gate reads a local variable by reference, so no frame may run once this test body has
    // returned.
    render.SetDrawGate([&] { return open; });
    world_.RunFrames(3);
    EXPECT_EQ(backend_.FramesRendered(), 0);
    EXPECT_TRUE(render.Skipped());
    open = true;
    world_.RunFrames(1);
    EXPECT_EQ(backend_.FramesRendered(), 1);
    // One held-back frame is enough to make the next one count as new, although the caption never
    // changed and skipping of unchanged frames is on.
    open = false;
    world_.RunFrames(1);
    open = true;
    world_.RunFrames(1);
    EXPECT_EQ(backend_.FramesRendered(), 2) << "after a hidden spell the unchanged picture is drawn again";
}
