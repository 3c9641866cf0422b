/*
 * Checks where rectangles land on the canvas and how the canvas is fitted into a window. The
 * layout tests build small trees through UiTestScene, set anchors, pivot, position, size and
 * scale, then compare CanvasRect() with numbers worked out by hand. The letterbox test needs no
 * world: it feeds window sizes to the static Canvas functions and maps points both ways through
 * the viewport they return. Coordinates run right and down from the top-left corner.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/render/Rect.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using engine::Rect;
using engine::Vec2;

namespace {

// Compares field by field with float tolerance, so a failure names the coordinate that is off.
void ExpectRect(const Rect& expected, const Rect& actual) {
    EXPECT_FLOAT_EQ(expected.x, actual.x);
    EXPECT_FLOAT_EQ(expected.y, actual.y);
    EXPECT_FLOAT_EQ(expected.w, actual.w);
    EXPECT_FLOAT_EQ(expected.h, actual.h);
}

// The position is the offset from the anchor to the pivot. The size is added to the span between
// the anchors, so it is the full size only when both anchors coincide.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // inside a parent at (100, 200), 400 × 600
};

class RectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayout, PlacesTheElementInItsParent) {
    const LayoutCase& c = GetParam();
    engine::World world;
    UiTestScene scene(world);
    engine::GameObject& canvas = scene.MakeCanvas();
    engine::RectTransform& parent = scene.Pinned(canvas, "Parent", {100, 200}, {400, 600});
    // The empty position and size are placeholders; the setters below replace everything Pinned
    // chose.
    engine::RectTransform& child = scene.Pinned(parent.Object(), "Child", {}, {});
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetAnchoredPosition(c.position);
    child.SetSizeDelta(c.size);
    ExpectRect(c.expected, child.CanvasRect());
}

// Worked example, bottom-right: the anchor is the parent's corner (500, 800), the position moves
// it to (490, 780), and a pivot of (1, 1) puts the rect a full size back, at (390, 730). With the
// stretched margin, 400 - 40 and 600 - 60 give 360 × 540 about the centre (300, 500). Test names
// use the index because the descriptions hold spaces and commas, which GoogleTest does not accept
// in names.
INSTANTIATE_TEST_SUITE_P(
    AnchorsAndPivots, RectLayout,
    ::testing::Values(
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 50}, {250, 475, 100, 50}},
        LayoutCase{"top-left corner, pivot top-left",
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {10, 20},
                   {100, 50},
                   {110, 220, 100, 50}},
        LayoutCase{"bottom-right corner, pivot bottom-right",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -20},
                   {100, 50},
                   {390, 730, 100, 50}},
        LayoutCase{
            "stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-40, -60}, {120, 230, 360, 540}},
        LayoutCase{"stretched across the top, pinned height",
                   {0, 0},
                   {1, 0},
                   {0.5f, 0},
                   {0, 30},
                   {0, 80},
                   {100, 230, 400, 80}},
        LayoutCase{"pivot moves the rect, not the anchor",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 1},
                   {},
                   {100, 50},
                   {300, 450, 100, 50}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(RectLayoutChain, NestedElementsFollowTheirParentsAndScales) {
    engine::World world;
    UiTestScene scene(world);
    engine::GameObject& canvas = scene.MakeCanvas();
    engine::RectTransform& panel = scene.Pinned(canvas, "Panel", {140, 460}, {800, 1000});
    engine::RectTransform& row = scene.Pinned(panel.Object(), "Row", {50, 100}, {700, 200});
    engine::RectTransform& icon = scene.Pinned(row.Object(), "Icon", {20, 20}, {160, 160});
    ExpectRect({210, 580, 160, 160}, icon.CanvasRect());

    // A popup scaled to half about its centre takes its children with it.
    panel.SetPivot({0.5f, 0.5f});
    // With a centred pivot, (540, 960) is where the panel's middle already was: 140 + 400 and 460
    // + 500. Only the scale therefore changes the rect.
    panel.SetAnchoredPosition({540, 960});
    panel.Object().GetTransform().SetLocalScale({0.5f, 0.5f});
    ExpectRect({340, 710, 400, 500}, panel.CanvasRect());
    // Offsets shrink along with sizes: the row's (50, 100) becomes (25, 50) from the panel's new
    // corner (340, 710).
    ExpectRect({365, 760, 350, 100}, row.CanvasRect());
    ExpectRect({375, 770, 80, 80}, icon.CanvasRect());
}

TEST(RectLayoutChain, ChildrenOfTheCanvasOrOfPlainObjectsUseTheWholeCanvas) {
    engine::World world;
    UiTestScene scene(world);
    engine::GameObject& canvas = scene.MakeCanvas();
    // This object gets no RectTransform, so its child has no parent rect to measure against.
    engine::GameObject& plain = world.CreateObject("Plain", &canvas);
    engine::GameObject& full = scene.Stretched(plain, "Full");
    ExpectRect({0, 0, 1080, 1920}, full.GetComponent<engine::RectTransform>()->CanvasRect());
}

struct LetterboxCase {
    float windowW, windowH;
    Rect viewport;
    float scale;
};

// The smaller of the two window-to-reference ratios wins and the rest is split into equal bars.
// For 1920 × 1080 that is 1080 / 1920 = 0.5625, a width of 607.5 and a left bar of (1920 - 607.5)
// / 2 = 656.25.
TEST(CanvasLetterbox, ScalesTheReferenceCanvasIntoAnyWindow) {
    const LetterboxCase cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}, 1.0f},             // the reference size
        {540, 960, {0, 0, 540, 960}, 0.5f},                 // the desktop window
        {1920, 1080, {656.25f, 0, 607.5f, 1080}, 0.5625f},  // landscape: bars left and right
        {1080, 2400, {0, 240, 1080, 1920}, 1.0f},           // a tall phone: bars top and bottom
    };
    for (const LetterboxCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        Rect viewport = engine::Canvas::Viewport(c.windowW, c.windowH);
        ExpectRect(c.viewport, viewport);
        EXPECT_FLOAT_EQ(c.scale, engine::Canvas::ScaleFactor(viewport));
        // Equal bars keep the two centres together: in landscape (960 - 656.25) / 0.5625 = 540.
        Vec2 centre = engine::Canvas::WindowToCanvas({c.windowW / 2, c.windowH / 2}, viewport);
        EXPECT_NEAR(540.0f, centre.x, 1e-3f);
        EXPECT_NEAR(960.0f, centre.y, 1e-3f);
        // The canvas origin maps to the viewport's corner, inside the bars, not to the window's
        // corner.
        Vec2 back = engine::Canvas::CanvasToWindow({0, 0}, viewport);
        EXPECT_FLOAT_EQ(viewport.x, back.x);
        EXPECT_FLOAT_EQ(viewport.y, back.y);
    }
}

}  // namespace
