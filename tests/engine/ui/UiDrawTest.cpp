/*
 * Checks the draw commands that a canvas produces from its tree of UI objects, and the tweens that
 * animate UI values. Tests build objects with the scene helper, let Collect walk the canvas into a
 * fresh DrawList and then compare the commands by index, since their order is the draw order.
 * Boxes from the helper carry an image of their own, so containers count as commands too. Tests
 * that animate add a TweenSystem to the world themselves and step its frames.
 */
#include <gtest/gtest.h>

#include <variant>

#include "UiTestScene.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTween.h"
#include "engine/ui/internal/UiAppear.h"

using engine::DrawCommand;
using engine::GameObject;
using engine::Vec2;

namespace {

class UiDraw : public ::testing::Test {
protected:
    UiDraw() : scene(world) {}

    engine::DrawList Collect(const engine::Canvas& canvas) {
        engine::DrawList list;
        // The list is new on each call, so commands of an earlier collection can't add to the
        // counts.
        canvas.Collect(list, atlas);
        return list;
    }

    engine::UiImage& Image(GameObject& parent, const char* name, engine::Color color) {
        GameObject& box = scene.Box(parent, name, {0, 0}, {100, 100});
        // The box comes with a UiImage, which is dereferenced here without a check.
        auto& image = *box.GetComponent<engine::UiImage>();
        image.SetColor(color);
        return image;
    }

    // Members are built in the order of declaration, and scene takes a reference to world, so
    // world has to stay above it.
    engine::World world;
    engine::SpriteAtlas atlas;
    UiTestScene scene;
};

float AlphaOf(const DrawCommand& command) {
    // The visible opacity is the shape's own alpha times the tint, which carries the group alpha.
    // std::get throws if the command is not a rounded rectangle, so this can't be used on text or
    // polygons.
    return std::get<engine::RoundedRectShape>(command.shape).color.a * command.tint.a;
}

TEST_F(UiDraw, SiblingOrderIsDrawOrderAndTheUiDrawsAboveTheWorld) {
    GameObject& canvasObject = scene.MakeCanvas("Canvas", 2);
    Image(canvasObject, "Back", engine::Color::Red());
    GameObject& front = Image(canvasObject, "Front", engine::Color::White()).Object();
    // Created last but moved to index 1, between Back and Front, so creation order and sibling
    // order differ.
    Image(canvasObject, "Middle", engine::Color::Black()).Object().SetSiblingIndex(1);
    front.AddComponent<engine::UiText>().SetText("关卡 1");
    engine::DrawList list = Collect(*canvasObject.GetComponent<engine::Canvas>());
    // Three images and the text on Front. The assertion stops the test before the indexing below
    // could run past the end.
    ASSERT_EQ(4u, list.Size());
    auto colorAt = [&](size_t i) {
        return std::get<engine::RoundedRectShape>(list.Commands()[i].shape).color;
    };
    EXPECT_EQ(engine::Color::Red(), colorAt(0));
    EXPECT_EQ(engine::Color::Black(), colorAt(1));
    EXPECT_EQ(engine::Color::White(), colorAt(2));
    // The text shares its object with Front's image and is drawn after it, so it lies on top.
    EXPECT_TRUE(std::holds_alternative<engine::TextShape>(list.Commands()[3].shape));
    for (const DrawCommand& command : list.Commands()) {
        EXPECT_EQ(engine::DrawSpace::Screen, command.space);
        // The canvas's sorting order, 2, is added to the base layer for UI, and all of its
        // commands share the result.
        EXPECT_EQ(engine::Canvas::kUiSortingLayer + 2, command.layer);
    }
}

TEST_F(UiDraw, GroupAlphaMultipliesDownTheTreeAndHiddenObjectsDrawNothing) {
    GameObject& canvasObject = scene.MakeCanvas();
    GameObject& outer = scene.Stretched(canvasObject, "Outer");
    outer.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    GameObject& inner = scene.Stretched(outer, "Inner");
    inner.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    Image(inner, "Leaf", engine::Color::White().WithAlpha(0.8f));
    Image(canvasObject, "Hidden", engine::Color::White()).Object().SetActive(false);
    engine::DrawList list = Collect(*canvasObject.GetComponent<engine::Canvas>());
    // Outer, Inner and Leaf each draw one shape; the inactive image adds none.
    ASSERT_EQ(3u, list.Size());
    EXPECT_FLOAT_EQ(0.5f, AlphaOf(list.Commands()[0]));
    // A group's alpha also applies to the image on its own object: 0.5 for Outer, 0.5 * 0.5 for
    // Inner and 0.25 * 0.8 = 0.2 for Leaf.
    EXPECT_FLOAT_EQ(0.25f, AlphaOf(list.Commands()[1]));
    EXPECT_FLOAT_EQ(0.2f, AlphaOf(list.Commands()[2]));
}

TEST_F(UiDraw, FillShowsPartOfTheBar) {
    GameObject& canvasObject = scene.MakeCanvas();
    engine::UiImage& bar =
        *scene.Box(canvasObject, "Bar", {100, 100}, {400, 40}).GetComponent<engine::UiImage>();
    bar.SetImageType(engine::UiImage::Type::Filled);
    struct Case {
        engine::UiImage::FillMethod method;
        float amount;
        engine::Rect expected;
    };
    // A horizontal fill keeps the left part: 0.25 * 400 = 100 wide. A vertical one grows from the
    // bottom: half of 40 leaves 20, starting at y = 100 + 20.
    const Case cases[] = {
        {engine::UiImage::FillMethod::Horizontal, 0.25f, {100, 100, 100, 40}},
        {engine::UiImage::FillMethod::Vertical, 0.5f, {100, 120, 400, 20}},
        {engine::UiImage::FillMethod::Horizontal, 1.5f, {100, 100, 400, 40}},  // clamped
    };
    for (const Case& c : cases) {
        bar.SetFillMethod(c.method);
        bar.SetFillAmount(c.amount);
        EXPECT_EQ(c.expected, bar.FilledRect({100, 100, 400, 40}));
    }
    // A radial fill is drawn as a polygon fan rather than a rectangle, so it is checked through
    // the collected command. Its first point is the bar's centre, (100 + 200, 100 + 20).
    bar.SetFillMethod(engine::UiImage::FillMethod::Radial360);
    bar.SetFillAmount(0.5f);
    engine::DrawList list = Collect(*canvasObject.GetComponent<engine::Canvas>());
    ASSERT_EQ(1u, list.Size());
    const auto& pie = std::get<engine::PolygonShape>(list.Commands()[0].shape);
    EXPECT_EQ((Vec2{300, 120}), pie.points.front());  // the centre
    EXPECT_NEAR(300.0f, pie.points[1].x, 1e-3f);      // starts at the top
    EXPECT_NEAR(100.0f, pie.points[1].y, 1e-3f);
    EXPECT_NEAR(300.0f, pie.points.back().x, 1e-3f);  // half way round: the bottom
    EXPECT_NEAR(140.0f, pie.points.back().y, 1e-3f);
    bar.SetFillAmount(0.0f);
    // An empty fill gives no command at all, not one with an empty shape.
    EXPECT_TRUE(Collect(*canvasObject.GetComponent<engine::Canvas>()).Empty());
}

TEST_F(UiDraw, BadElementsAreNamedOnceAndDrawNothing) {
    engine::LogCapture log;
    GameObject& canvasObject = scene.MakeCanvas();
    GameObject& popup = scene.Stretched(canvasObject, "Popup");
    popup.GetComponent<engine::UiImage>()->SetSprite("NoSuchSprite");
    // Made through the world instead of the scene helper, so it gets no RectTransform.
    world.CreateObject("Loose", &popup).AddComponent<engine::UiImage>();
    Collect(*canvasObject.GetComponent<engine::Canvas>());
    // Both faults are met again in the second pass, yet each message must be in the log just once;
    // otherwise it would be repeated with every drawn frame.
    engine::DrawList again = Collect(*canvasObject.GetComponent<engine::Canvas>());
    EXPECT_TRUE(again.Empty());
    EXPECT_EQ(1, log.Count("UiImage on 'Canvas/Popup': no sprite named 'NoSuchSprite' in the atlas"));
    EXPECT_EQ(1, log.Count("UI element 'Canvas/Popup/Loose' has no RectTransform; it is not drawn"));
}

TEST_F(UiDraw, PopupEntranceGrowsWithOvershootAndFadesInOnRealTime) {
    auto& tweens = world.AddSystem<engine::TweenSystem>();
    GameObject& canvasObject = scene.MakeCanvas();
    GameObject& panel = scene.Box(canvasObject, "Panel", {0, 0}, {500, 500});
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    // Inactive before UiAppear is added, so that the SetActive(true) below is what sets off the
    // entrance.
    panel.SetActive(false);
    panel.AddComponent<engine::UiAppear>();
    world.Time().SetTimeScale(0.0f);  // a paused game still shows its popups
    panel.SetActive(true);
    // The start values are in place as soon as the panel is activated, before any frame runs, so
    // it can't show at full size first.
    EXPECT_FLOAT_EQ(0.7f, panel.GetTransform().LocalScale().x);
    EXPECT_FLOAT_EQ(0.0f, group.Alpha());
    float largest = 0.0f;
    // Steps one frame at a time, because the overshoot above scale 1 can be seen only during the
    // run.
    for (int frame = 0; frame < 30; ++frame) {
        world.RunFrames(1);
        largest = std::max(largest, panel.GetTransform().LocalScale().x);
    }
    EXPECT_GT(largest, 1.0f);
    EXPECT_FLOAT_EQ(1.0f, panel.GetTransform().LocalScale().x);
    EXPECT_FLOAT_EQ(1.0f, group.Alpha());
    // The entrance has to finish within these 30 frames, half a second, and leave no tween behind.
    EXPECT_EQ(0, tweens.TweenCount());
}

TEST_F(UiDraw, TweenHelpersDriveUiValues) {
    auto& tweens = world.AddSystem<engine::TweenSystem>();
    GameObject& canvasObject = scene.MakeCanvas();
    GameObject& box = scene.Box(canvasObject, "Bar", {0, 0}, {100, 100});
    auto& image = *box.GetComponent<engine::UiImage>();
    auto& rect = *box.GetComponent<engine::RectTransform>();
    auto& group = box.AddComponent<engine::CanvasGroup>();
    engine::UiTween::FillTo(tweens, image, 0.0f, 0.5f);
    engine::UiTween::FadeTo(tweens, group, 0.25f, 0.5f);
    engine::UiTween::AnchorPosTo(tweens, rect, {300, 40}, 0.5f);
    engine::UiTween::ScaleTo(tweens, rect, 2.0f, 0.5f);
    // Longer than the 0.5 s of the tweens, so all four are done and their end values can be
    // compared exactly.
    world.RunFor(0.6);
    EXPECT_FLOAT_EQ(0.0f, image.FillAmount());
    EXPECT_FLOAT_EQ(0.25f, group.Alpha());
    EXPECT_EQ((Vec2{300, 40}), rect.AnchoredPosition());
    EXPECT_EQ((Vec2{2, 2}), box.GetTransform().LocalScale());
}

}  // namespace

// A scrolling list cuts what crosses its edge: everything drawn inside it
// carries the list's rectangle as its clip, and nothing outside it does.
TEST_F(UiDraw, ElementsInsideAScrollViewAreClippedToItsViewport) {
    GameObject& canvasObject = scene.MakeCanvas("Canvas", 0);
    GameObject& viewport = scene.Box(canvasObject, "List", {100, 200}, {400, 300});
    viewport.AddComponent<engine::ScrollView>();
    // 900 high in a viewport of 300, so the content reaches past the list's edge.
    GameObject& content = scene.Box(viewport, "Content", {0, 0}, {400, 900});
    Image(content, "Tile", engine::Color::Red()).Object().AddComponent<engine::UiText>().SetText("1");
    Image(canvasObject, "Outside", engine::Color::Black());
    engine::DrawList list = Collect(*canvasObject.GetComponent<engine::Canvas>());
    // In draw order: List, Content, Tile, the text on Tile, Outside. Indices 1 to 3 lie inside the
    // list.
    ASSERT_EQ(5u, list.Size());
    EXPECT_FALSE(list.Commands()[0].clipped) << "the list's own background";
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_TRUE(list.Commands()[i].clipped) << i;
        EXPECT_EQ((engine::Rect{100, 200, 400, 300}), list.Commands()[i].clip) << i;
    }
    EXPECT_FALSE(list.Commands()[4].clipped);
}
