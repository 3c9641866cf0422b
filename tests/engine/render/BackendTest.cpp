/*
 * Checks the path from a DrawList to the screen at three depths. The translator tests turn a list,
 * a camera and a viewport into an ImDrawList and examine its vertices, so they need no window. The
 * SDL backend tests open a hidden window, render, read the pixels back and compare colours, first
 * with the software renderer and then with a GL one where sprites and still layers can be kept as
 * pictures. The window tests push SDL events and poll them back. Expected positions follow from
 * the viewport's size and the camera's half height, so changing either means working the numbers
 * out again.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "engine/log/Log.h"
#include "engine/render/DrawListTranslator.h"
#include "engine/render/Font.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteTextureSource.h"
#include "engine/render/VectorSprite.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

// The square is 2 units across and centred on the origin. In world space those are world units, in
// screen space pixels of the reference canvas.
DrawList OneSquare(Color color, DrawSpace space = DrawSpace::World) {
    DrawList list;
    list.Add(RoundedRectShape{{0, 0}, {2, 2}, 0.0f, color}, 0, 0, space);
    return list;
}

// The pixel-space bounding box of everything translated.
Rect Extent(const ImDrawList& list) {
    // The bounds start inside out so that the first vertex replaces all four. With no vertices the
    // size comes out hugely negative, so callers use this only on lists that drew something.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const ImDrawVert& v : list.VtxBuffer) {
        x0 = std::min(x0, v.pos.x), y0 = std::min(y0, v.pos.y);
        x1 = std::max(x1, v.pos.x), y1 = std::max(y1, v.pos.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// At 320 pixels high a 9:16 viewport is 180 wide and starts at x = (400 - 180) / 2 = 110. The
// pixel tests count on this: (200, 160) is the centre of the view, and a default camera shows 10
// units over 320 pixels, 32 pixels to the unit.
std::unique_ptr<Window> OpenHiddenWindow() {
    Window::Options options;
    options.width = 400;  // wider than 9:16: bars left and right
    options.height = 320;
    options.hidden = true;
    return Window::Open(options);
}

}  // namespace

TEST(NullRenderBackend, RecordsTheFrameAndAppliesShakeForOneFrameOnly) {
    NullRenderBackend backend;
    Camera camera;
    DrawList list = OneSquare(Color::Red());
    // The offset is used up by the next Render, not by Present. The second Render below sets no
    // new one and must record zero.
    backend.SetShakeOffset({0.2f, -0.1f});
    backend.Render(list, camera);
    backend.Present();
    EXPECT_EQ(backend.LastFrame().commands.size(), 1u);
    EXPECT_EQ(backend.LastFrame().shake, (Vec2{0.2f, -0.1f}));
    // This frame is rendered but not presented, which is why the two counters end up different.
    backend.Render(list, camera);
    EXPECT_EQ(backend.LastFrame().shake, (Vec2{}));
    EXPECT_EQ(backend.FramesRendered(), 2);
    EXPECT_EQ(backend.FramesPresented(), 1);
    // Id 0 means that no texture was made. An image without size gets it, while one pixel with its
    // four bytes gets a real id.
    EXPECT_EQ(backend.CreateTexture({}), 0u);
    EXPECT_NE(backend.CreateTexture({1, 1, {0, 0, 0, 255}}), 0u);
}

TEST(Screenshot, WithoutPixelsFailsWithALoggedError) {
    NullRenderBackend backend;
    LogCapture log;
    EXPECT_FALSE(Screenshot::Capture(backend, "/tmp/looline_none.png"));
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "Screenshot failed: the renderer has no pixels to read (/tmp/looline_none.png)"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/looline_none.png"));
}

TEST(DrawListTranslator, WorldGoesThroughTheCameraAndUiThroughTheReferenceCanvas) {
    DrawListTranslator translator;
    Camera camera;
    camera.SetOrthographicSize(8.0f);
    Rect viewport{230, 0, 540, 960};  // 60 px per world unit, half scale UI
    translator.Translate(OneSquare(Color::Red()), camera, viewport);
    Rect world = Extent(translator.Output());
    // The viewport starts at 230 and is 540 wide, so the world origin lands at 230 + 270 = 500.
    // The 2 unit square is 2 * 60 = 120 pixels wide.
    EXPECT_NEAR(world.x + world.w * 0.5f, 500.0f, 0.01f);
    EXPECT_NEAR(world.w, 120.0f, 1.5f);  // plus the anti-aliasing fringe
    DrawList uiList = OneSquare(Color::Red(), DrawSpace::Screen);
    // Output() holds the latest translation only, so the world box had to be measured before the
    // translator is used again.
    translator.Translate(uiList, camera, viewport);
    Rect ui = Extent(translator.Output());
    EXPECT_NEAR(ui.x + ui.w * 0.5f, 230.0f, 0.01f);  // reference (0, 0) is the viewport's corner
    EXPECT_NEAR(ui.w, 1.0f, 1.5f);                   // 2 reference pixels at half scale
    // Shake moves the world, never the UI.
    translator.Translate(OneSquare(Color::Red()), camera, viewport, {1.0f, 0.0f});
    // The offset acts as a shift of the camera: one unit to the right moves the drawing 60 pixels
    // to the left.
    EXPECT_NEAR(Extent(translator.Output()).x, world.x - 60.0f, 0.01f);
}

TEST(DrawListTranslator, EmptyOrNullSpritesDrawNothing) {
    DrawListTranslator translator;
    VectorSprite empty;
    DrawList list;
    // A sprite without fills and a null sprite take the same way out: the command is skipped and
    // leaves no vertices. The shape refers to the sprite by address, so the sprite has to outlive
    // the translation.
    list.Add(SpriteShape{&empty, {}});
    list.Add(SpriteShape{nullptr, {}});
    translator.Translate(list, Camera{}, {0, 0, 540, 960});
    EXPECT_EQ(translator.VertexCount(), 0);
}

// Hands out one picture for every sprite, or none, and remembers what it was asked.
struct FakePictures : SpriteTextureSource {
    // Set to false to make the translator fall back to the sprite's own shapes.
    bool have = true;
    // Counts calls since a test last reset it, which shows whether a culled sprite was still
    // looked up.
    int asked = 0;
    // The matrix of the latest Find, from sprite units to pixels with y pointing down.
    Affine2 toPixels;
    // The sprite and the size are ignored. The picture covers (-1, -1) to (1, 1), the bounds of
    // UnitSquareSprite, and its texture coordinates differ in all four values, so a swapped or
    // flipped corner can't go unnoticed.
    std::optional<Picture> Find(const VectorSprite&, Vec2, const Affine2& m) override {
        ++asked;
        toPixels = m;
        // A picture on a page it shares with others.
        return have ? std::optional<Picture>(
                          Picture{0x80000007u, {-1, -1, 2, 2}, {0.25f, 0.5f}, {0.5f, 0.75f}})
                    : std::nullopt;
    }
};

// Reaches one unit either way from its origin, so it is 2 units across at its own size.
VectorSprite UnitSquareSprite() {
    VectorSprite sprite("Square");
    sprite.AddFill({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, Color::Red());
    return sprite;
}

// A translator that finds a picture for the unit square.
struct PictureTranslator {
    // Tests take these members apart with a structured binding, which needs exactly one name for
    // each member in this order. A new member or a new order means changing those bindings too.
    VectorSprite sprite = UnitSquareSprite();
    FakePictures pictures;
    DrawListTranslator translator;
    // The translator keeps the address of this object's own pictures. A copy of the struct would
    // still ask the original's, so tests bind to it by reference.
    PictureTranslator() { translator.SetSpriteTextures(&pictures); }
};

TEST(DrawListTranslator, ASpriteWithAPictureIsOneQuadTintedPremultiplied) {
    PictureTranslator t;
    auto& [sprite, pictures, translator] = t;
    DrawList list;
    list.Add(SpriteShape{&sprite, {}}).tint = Color{1.0f, 0.5f, 0.0f, 0.5f};
    Camera camera;  // 96 px per unit in a 540 x 960 viewport
    translator.Translate(list, camera, {0, 0, 540, 960});
    ASSERT_EQ(translator.VertexCount(), 4);
    ASSERT_EQ(translator.IndexCount(), 6);
    const ImDrawList& out = translator.Output();
    // ImGui can leave an empty command at the end of a list, for instance after a texture change
    // is undone. The first command is then the one holding the quad.
    const ImDrawCmd& cmd = out.CmdBuffer.back().ElemCount ? out.CmdBuffer.back() : out.CmdBuffer[0];
    // The id has its top bit set. Passing it through a signed 32-bit integer would extend the sign
    // in a 64-bit pointer, and this comparison would fail.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(cmd.TextureId), 0x80000007u);
    const ImDrawVert& topLeft = out.VtxBuffer[0];
    // The sprite's top left is (-1, 1) in the world. One unit is 96 pixels and y flips, so it
    // lands at (174, 384).
    EXPECT_NEAR(topLeft.pos.x, 270.0f - 96.0f, 0.01f);
    EXPECT_NEAR(topLeft.pos.y, 480.0f - 96.0f, 0.01f);
    // Corners clockwise from the top left take the picture's part of its page.
    const ImVec2 uvs[] = {{0.25f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.75f}, {0.25f, 0.75f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out.VtxBuffer[i].uv.x, uvs[i].x) << i;
        EXPECT_EQ(out.VtxBuffer[i].uv.y, uvs[i].y) << i;
    }
    // The tint's colour is multiplied by its alpha of 0.5: (1, 0.5, 0) becomes (0.5, 0.25, 0), and
    // the alpha stays as it is.
    EXPECT_EQ(topLeft.col, PolylineMesh::Pack({0.5f, 0.25f, 0.0f, 0.5f}));

    // The same list is translated again without a picture. More than the quad's four vertices
    // shows that the shapes were drawn instead.
    pictures.have = false;
    translator.Translate(list, camera, {0, 0, 540, 960});
    EXPECT_GT(translator.VertexCount(), 4) << "without a picture the sprite's shapes are drawn";
}

// A skeleton's bone may shear its part: the placement goes first, then the
// command's transform, both for the quad and for the size it is rasterised at.
TEST(DrawListTranslator, APlacedSpriteGoesThroughItsPlacementThenItsCommand) {
    PictureTranslator t;
    auto& [sprite, pictures, translator] = t;
    DrawList list;
    // Maps (x, y) to (x + 0.5y + 1, y). The corner (-1, 1) goes to (0.5, 1), and the command's
    // position then lifts it to (0.5, 2). In the opposite order it would end at (1, 2), so the x
    // check below tells the two orders apart.
    const Affine2 shear{1.0f, 0.0f, 0.5f, 1.0f, 1.0f, 0.0f};
    list.Add(SpriteShape{&sprite, {}, shear}).transform.position = {0.0f, 1.0f};
    translator.Translate(list, Camera{}, {0, 0, 540, 960});
    ASSERT_EQ(translator.VertexCount(), 4);
    const ImDrawVert& topLeft = translator.Output().VtxBuffer[0];  // local (-1, 1)
    EXPECT_NEAR(topLeft.pos.x, 270.0f + 0.5f * 96.0f, 0.01f);
    EXPECT_NEAR(topLeft.pos.y, 480.0f - 2.0f * 96.0f, 0.01f);
    // The lookup must get the sheared matrix as well: c is the shear in pixels, 0.5 * 96 = 48, and
    // d is negative because pixel rows run downwards.
    EXPECT_NEAR(pictures.toPixels.c, 0.5f * 96.0f, 0.01f);
    EXPECT_NEAR(pictures.toPixels.d, -96.0f, 0.01f);
}

TEST(DrawListTranslator, SpritesOutsideTheViewAreNotDrawnNorRasterised) {
    PictureTranslator t;
    auto& [sprite, pictures, translator] = t;
    Camera camera;  // the view spans x in [-2.81, 2.81], y in [-5, 5]
    struct Case {
        Vec2 at;
        bool drawn;
    };
    // The sprite reaches one unit around its position. At x = 3.5 its left edge is at 2.5, inside
    // the view, while at 4.0 it is at 3.0, outside. The last two cases sit at a corner: both reach
    // down to y = 4.9, but their right edges are at -2.9 and -2.7, and only the second passes
    // -2.81.
    for (const Case& c : {Case{{0, 0}, true}, Case{{3.5f, 0}, true}, Case{{4.0f, 0}, false},
                          Case{{0, -6.5f}, false}, Case{{-3.9f, 5.9f}, false}, Case{{-3.7f, 5.9f}, true}}) {
        DrawList list;
        list.Add(SpriteShape{&sprite, {}}).transform.position = c.at;
        pictures.asked = 0;
        translator.Translate(list, camera, {0, 0, 540, 960});
        EXPECT_EQ(translator.VertexCount() > 0, c.drawn) << c.at.x << ", " << c.at.y;
        // Culling comes before the lookup, so a sprite out of view costs no picture, and a visible
        // one is looked up once.
        EXPECT_EQ(pictures.asked, c.drawn ? 1 : 0);
    }
}

// The player's line, drawn on a little every frame and fading at the end:
// the kept mesh gives the very triangles a line drawn afresh gives, points
// crowded closer than the thinning keeps included.
TEST(DrawListTranslator, AKeptLineDrawsWhatAFreshOneDraws) {
    // Two translators, so that the mesh kept by one can't reach the other.
    DrawListTranslator kept;
    DrawListTranslator fresh;
    Camera camera;
    PolylineShape line;
    line.width = 0.2f;
    line.gradient = Gradient({{Color::Hex(0x2F80ED), 0}, {Color::Hex(0xF06292), 1}}, {{1, 0}, {0.4f, 1}});
    float t = 0.0f;  // steps of 4.8 and 1.2 pixels
    for (int frame = 0; frame < 60; ++frame) {
        if (frame < 45) {
            // Every third step is the long one, so points the thinning may drop keep arriving
            // between points it keeps.
            t += frame % 3 == 0 ? 0.05f : 0.0125f;
            line.points.push_back({-2.0f + t, std::sin(t * 3.0f)});
        } else {
            // From frame 45 on the points stand still and only the alpha falls, from 0.95 to 0.25.
            // A kept mesh has to take on the new colours although its shape hasn't changed.
            line.gradient.SetAllAlpha(1.0f - static_cast<float>(frame - 44) * 0.05f);
        }
        DrawList keyed;
        // The same key in every frame lets the translator find the mesh it kept. The copy with key
        // 0 is the one built afresh.
        line.meshKey = 7;
        keyed.Add(line);
        DrawList unkeyed;
        line.meshKey = 0;
        unkeyed.Add(line);
        kept.Translate(keyed, camera, {0, 0, 540, 960});
        fresh.Translate(unkeyed, camera, {0, 0, 540, 960});
        const ImDrawList& a = kept.Output();
        const ImDrawList& b = fresh.Output();
        // The sizes are asserted first because the loop reads both buffers with one index.
        ASSERT_EQ(a.VtxBuffer.Size, b.VtxBuffer.Size) << "frame " << frame;
        ASSERT_EQ(a.IdxBuffer.Size, b.IdxBuffer.Size) << "frame " << frame;
        for (int i = 0; i < a.VtxBuffer.Size; ++i) {
            // Compared exactly, not within a tolerance: the kept mesh must repeat the arithmetic
            // of a fresh one, or the line would shimmer as it grows.
            ASSERT_TRUE(a.VtxBuffer[i].pos.x == b.VtxBuffer[i].pos.x &&
                        a.VtxBuffer[i].pos.y == b.VtxBuffer[i].pos.y &&
                        a.VtxBuffer[i].col == b.VtxBuffer[i].col)
                << "frame " << frame << ", vertex " << i;
        }
    }
}

// Each kind of shape, half a unit across either way, just inside, across
// the edge of the view, and just beyond it (the view ends at x = 2.81).
TEST(DrawListTranslator, ShapesBeyondTheViewAreCulledAndOnesAcrossItsEdgeDrawn) {
    // Text needs a built font for its measurements. The translator is given its address, so the
    // font is declared first and outlives it.
    Font font;
    ASSERT_TRUE(font.Build());
    DrawListTranslator translator;
    translator.SetFont(&font);
    auto text = [](TextAlign align) {
        return TextShape{
            .utf8 = "HH", .size = 0.5f, .align = align, .verticalAlign = TextVerticalAlign::Middle};
    };
    const std::vector<Vec2> square{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    struct Case {
        const char* what;
        DrawShape shape;
    } cases[] = {
        {"polygon", PolygonShape{square}},
        {"ellipse", EllipseShape{{0, 0}, {0.5f, 0.5f}}},
        {"rounded rectangle", RoundedRectShape{{0, 0}, {1, 1}, 0.2f}},
        {"line", PolylineShape{{{-0.3f, 0}, {0.3f, 0}}, 0.4f}},
        {"textured quad", TexturedQuadShape{0, {0, 0}, {1, 1}}},
        {"sprite", SpriteShape{nullptr}},
    };
    VectorSprite sprite = UnitSquareSprite();  // one unit either way: drawn at half size
    for (Case& c : cases) {
        // The table holds a null sprite, which would draw nothing anywhere. It is replaced by the
        // real one at size (1, 1), half a unit either way like the other shapes.
        if (auto* s = std::get_if<SpriteShape>(&c.shape)) {
            *s = SpriteShape{&sprite, {1, 1}};
        }
        // With half a unit either way, x = 2.2 ends at 2.7, just inside. At 3.2 the shape starts
        // at 2.7 and crosses the edge, and at 3.35 it starts at 2.85, beyond 2.81. The line gets
        // its half unit from 0.3 of length and 0.2 of half width.
        for (auto [x, drawn] : {std::pair{2.2f, true}, std::pair{3.2f, true}, std::pair{3.35f, false}}) {
            DrawList list;
            list.Add(c.shape).transform.position = {x, 0};
            translator.Translate(list, Camera{}, {0, 0, 540, 960});
            EXPECT_EQ(translator.VertexCount() > 0, drawn) << c.what << " at x = " << x;
        }
    }
    // What reaches into the view beyond its points or its anchor counts too.
    struct Reach {
        const char* what;
        DrawShape shape;
        bool drawn;
    } reaches[] = {
        {"a wide line beside the view", PolylineShape{{{3.0f, -1}, {3.0f, 1}}, 0.5f}, true},
        {"a thin line beside the view", PolylineShape{{{3.0f, -1}, {3.0f, 1}}, 0.2f}, false},
        {"text running left into the view", text(TextAlign::Right), true},
        {"text running right away from it", text(TextAlign::Left), false},
    };
    // Both lines run along x = 3.0, outside the view. Half of the 0.5 width reaches in to 2.75,
    // half of the 0.2 width only to 2.9. The texts share an anchor at 3.0 as well, so only their
    // alignment decides whether they enter the view.
    for (const Reach& r : reaches) {
        DrawList list;
        DrawCommand& command = list.Add(r.shape);
        // The lines carry their position in their points, while a text is placed by its command.
        if (std::holds_alternative<TextShape>(r.shape)) {
            command.transform.position = {3.0f, 0};
        }
        translator.Translate(list, Camera{}, {0, 0, 540, 960});
        EXPECT_EQ(translator.VertexCount() > 0, r.drawn) << r.what;
    }
    // A scrolling list's items are culled against its box.
    for (auto [x, drawn] : {std::pair{380.0f, true}, std::pair{430.0f, false}}) {
        // The item is 50 wide around x: at 380 it starts at 355 and crosses the box's edge at 400,
        // at 430 it starts at 405. Both places are on the canvas, so only the box can cull the
        // second.
        DrawList list;
        list.Add(RoundedRectShape{{0, 0}, {50, 50}}, 0, 0, DrawSpace::Screen).transform.position = {x, 200};
        // Called after the Add, since it gives the box to commands already in the list.
        list.ClipFrom(0, {0, 0, 400, 400});
        translator.Translate(list, Camera{}, {0, 0, 540, 960});
        EXPECT_EQ(translator.VertexCount() > 0, drawn) << "list item at x = " << x;
    }
}

TEST(DrawListTranslator, TextIsAlignedAroundItsAnchor) {
    Font font;
    ASSERT_TRUE(font.Build());
    DrawListTranslator translator;
    translator.SetFont(&font);
    struct Case {
        TextAlign align;
        TextVerticalAlign vertical;
        float centreX, centreY;  // of the laid-out text, relative to the anchor, in line heights
    } cases[] = {{TextAlign::Center, TextVerticalAlign::Middle, 0.0f, 0.0f},
                 {TextAlign::Left, TextVerticalAlign::Top, 1.0f, 0.5f},
                 {TextAlign::Right, TextVerticalAlign::Bottom, -1.0f, -0.5f}};
    for (const Case& c : cases) {
        DrawList list;
        TextShape text{.utf8 = "HHHH", .size = 100.0f, .align = c.align, .verticalAlign = c.vertical};
        list.Add(text, 0, 0, DrawSpace::Screen).transform.position = {540.0f, 960.0f};
        // A viewport as large as the reference canvas keeps the scale at one, so the anchor stays
        // at pixel (540, 960).
        translator.Translate(list, Camera{}, {0, 0, 1080, 1920});
        Rect box = Extent(translator.Output());
        float halfWidth = font.Measure("HHHH", 100.0f).x * 0.5f;
        // Left aligned text starts at the anchor, so its centre lies half the measured width to
        // the right, and right aligned text mirrors that. centreX therefore counts half widths.
        EXPECT_NEAR(box.x + box.w * 0.5f, 540.0f + c.centreX * halfWidth, 8.0f);
        // Glyph boxes sit inside the line, so only the side of the anchor is checked.
        float middle = box.y + box.h * 0.5f;
        // Top aligned text has its middle half a line below the anchor, at 960 + 50 = 1010. The
        // tolerance of 25 leaves room for the glyphs' own height and still keeps the three
        // alignments apart.
        EXPECT_NEAR(middle, 960.0f + c.centreY * 100.0f, 25.0f);
    }
}

// Drawn for real by SDL's software renderer on the dummy video driver.
class SdlBackendFixture : public ::testing::Test {
protected:
    // A failed assertion here makes GoogleTest skip the test's body, so the tests use both
    // pointers without checking them.
    void SetUp() override {
        window_ = OpenHiddenWindow();
        ASSERT_NE(window_, nullptr);
        backend_ = SdlRenderBackend::Create(*window_);
        ASSERT_NE(backend_, nullptr);
    }
    void TearDown() override {
        // The backend draws into the window, so it goes first. The members are declared in the
        // order that gives the same result on destruction.
        backend_.reset();
        window_.reset();
    }
    std::unique_ptr<Window> window_;
    std::unique_ptr<SdlRenderBackend> backend_;
};

TEST_F(SdlBackendFixture, DrawsAShapeAndReadsBackItsColourInsideTheLetterbox) {
    Camera camera;
    backend_->SetClearColor(Color::Hex(0x3060a0));
    backend_->Render(OneSquare(Color::Hex(0xff8000)), camera);
    Image image;
    // Pixels are read before Present, because SDL leaves the contents of the back buffer undefined
    // afterwards.
    ASSERT_TRUE(backend_->ReadPixels(image));
    ASSERT_EQ(image.width, 400);
    ASSERT_EQ(image.height, 320);
    Rect viewport = backend_->Viewport();
    EXPECT_EQ(viewport, (Rect{110, 0, 180, 320}));
    auto rgba = [&](int x, int y) {
        const std::uint8_t* p = image.Pixel(x, y);
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    // The three samples tell the areas apart. The square covers x from 168 to 232 and y from 128
    // to 192. (120, 10) is outside it but right of the viewport's edge at 110, and (20, 160) lies
    // in the bar, which stays black instead of taking the clear colour.
    EXPECT_EQ(rgba(200, 160), (std::vector<int>{255, 128, 0, 255}));      // the square
    EXPECT_EQ(rgba(120, 10), (std::vector<int>{0x30, 0x60, 0xa0, 255}));  // the game area
    EXPECT_EQ(rgba(20, 160), (std::vector<int>{0, 0, 0, 255}));           // the letterbox bar
    backend_->Present();
}

// Frames of a still background under a square that moves, with still
// buttons over it, one of them on the square's way: once the still part is
// pictured, and once the picture has lasted long enough to be drawn from its
// tiles (the bars and the clear colour, an opaque panel in a second flat
// colour, the blended shapes' flat insides and their detailed edges), every
// frame reads back as the same frame drawn afresh by a new renderer; a still
// part too small to pay is drawn as usual.
namespace {

// The opener is passed in because the video driver differs between fixtures. Each case gets new
// windows and renderers, so no picture survives from the one before.
void ExpectStillLayersLookAsTheFrameDrawnInFull(const std::function<std::unique_ptr<Window>()>& open) {
    // Layer 0 is the still background, layer 1 the moving square, layer 2 the still buttons. The
    // square thus splits the still commands in two, and the part above it must be blended over it
    // at its new place.
    auto frame = [](int backgrounds, bool buttons, float squareAt) {
        DrawList list;
        list.Add(RoundedRectShape{{0.5f, -2.5f}, {3.3f, 2.7f}, 0.0f, Color::Hex(0x3050d0)});
        for (int i = 0; i < backgrounds; ++i) {
            list.Add(RoundedRectShape{{0, 0}, {6, 10}, 0.5f, Color::Hex(0x40a060).WithAlpha(0.5f)});
            list.Add(EllipseShape{
                {0.5f * static_cast<float>(i), 0}, {2, 3}, Color::Hex(0xa04060).WithAlpha(0.6f)});
        }
        list.Add(RoundedRectShape{{squareAt, 1}, {1, 1}, 0.2f, Color::Hex(0xffe000)}, 1);
        if (buttons) {
            list.Add(RoundedRectShape{{0, 4}, {3, 1}, 0.4f, Color::Hex(0x2060c0).WithAlpha(0.8f)}, 2);
            // Spans x from 0.6 to 1.4, so it overlaps the square in the final frame, which spans
            // 0.7 to 1.7.
            list.Add(RoundedRectShape{{1, 1}, {0.8f, 0.8f}, 0.3f, Color::Hex(0xe02020).WithAlpha(0.7f)}, 2);
        }
        list.Sort();
        return list;
    };
    struct Case {
        const char* what;
        int backgrounds;
        bool buttons;
        double from;  // windows of pixels a picture must save
        int frames;
        bool pictured;
        bool tiled;
    } cases[] = {
        {"one small shape", 0, false, RenderBackend::kStillLayerFromWindows, 12, false, false},
        {"two layers of background, as on a level", 2, false, RenderBackend::kStillLayerFromWindows, 12,
         false, false},
        {"eight layers of background, as under a popup", 8, false, RenderBackend::kStillLayerFromWindows, 4,
         true, false},
        {"a level's background and buttons, where a level lowers the bar", 2, true, 0.5, 4, true, false},
        {"the popup's picture once it has lasted", 8, false, RenderBackend::kStillLayerFromWindows,
         SdlRenderBackend::kTilesAfterCopies + 4, true, true},
        {"the level's picture once it has lasted", 2, true, 0.5, SdlRenderBackend::kTilesAfterCopies + 4,
         true, true},
    };
    Camera camera;
    // The cases waiting for tiles render kTilesAfterCopies frames and 4 more, since the picture
    // must first be made and then be copied often enough.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto window = open();
        ASSERT_NE(window, nullptr);
        auto drawn = SdlRenderBackend::Create(*window);
        ASSERT_NE(drawn, nullptr);
        drawn->SetClearColor(Color::Hex(0xf0e8d8));
        drawn->SetStillLayerFrom(c.from);
        Image still;
        for (int i = 0; i < c.frames; ++i) {
            // The square steps through x = -1, -0.5, 0 and 0.5 and starts over, so its command
            // keeps changing while the rest repeats.
            drawn->Render(frame(c.backgrounds, c.buttons, -1.0f + 0.5f * static_cast<float>(i % 4)), camera);
            drawn->Present();
        }
        // The square moves to a place it hasn't been in before. If it had been caught in the
        // picture, it would show up at an old place and the comparison would fail.
        drawn->Render(frame(c.backgrounds, c.buttons, 1.2f), camera);
        EXPECT_EQ(drawn->CommandsFromLayer() > 0, c.pictured);
        EXPECT_EQ(drawn->LayerFromTiles(), c.tiled);
        if (c.tiled) {
            // A picture copied whole is a single quad of two triangles, so more than two means
            // that it was drawn in pieces.
            EXPECT_GT(drawn->LayerTriangles(), 2u);
        }
        ASSERT_TRUE(drawn->ReadPixels(still));
        auto freshWindow = open();
        ASSERT_NE(freshWindow, nullptr);
        auto reference = SdlRenderBackend::Create(*freshWindow);
        ASSERT_NE(reference, nullptr);
        reference->SetClearColor(Color::Hex(0xf0e8d8));
        reference->Render(frame(c.backgrounds, c.buttons, 1.2f), camera);
        // A renderer's first frame has nothing to reuse. This makes sure the reference really was
        // drawn in full.
        ASSERT_EQ(reference->CommandsFromLayer(), 0u);
        Image fresh;
        ASSERT_TRUE(reference->ReadPixels(fresh));
        EXPECT_TRUE(still.rgba == fresh.rgba);
    }
}

}  // namespace

TEST_F(SdlBackendFixture, AStillLayerLooksAsTheFrameDrawnInFull) {
    ExpectStillLayersLookAsTheFrameDrawnInFull(OpenHiddenWindow);
}

TEST_F(SdlBackendFixture, ScreenshotWritesAPngOfTheRenderedFrame) {
    // The process id in the name keeps test runs that share the temporary directory from writing
    // to the same file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("looline_render_test_" + std::to_string(::getpid()) + ".png"))
                           .string();
    backend_->Render(OneSquare(Color::White()), Camera{});
    ASSERT_TRUE(Screenshot::Capture(*backend_, path));
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    // A PNG file starts with a byte that isn't a letter, followed by the letters PNG, hence the
    // offset of one.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(path);
    LogCapture log;
    EXPECT_FALSE(Screenshot::Capture(*backend_, "/nonexistent/dir/shot.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Screenshot failed: cannot write /nonexistent/dir/shot.png"));
}

// The sprite must still appear in its colour at the centre of the view, while the store of
// pictures stays empty.
TEST_F(SdlBackendFixture, TheSoftwareRendererKeepsDrawingSpritesAsShapes) {
    EXPECT_FALSE(backend_->CachesSprites()) << "it can blend no premultiplied pictures";
    VectorSprite sprite = UnitSquareSprite();
    DrawList list;
    list.Add(SpriteShape{&sprite, {}});
    backend_->Render(list, Camera{});
    Image image;
    ASSERT_TRUE(backend_->ReadPixels(image));
    const std::uint8_t* centre = image.Pixel(200, 160);
    EXPECT_EQ((std::vector<int>{centre[0], centre[1], centre[2]}), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(backend_->SpritePictures().Count(), 0u);
}

TEST_F(SdlBackendFixture, UploadsTexturesAndRefusesBrokenImages) {
    LogCapture log;
    // A 4 x 4 image needs 64 bytes and has none, so it is refused with id 0 and a logged error.
    EXPECT_EQ(backend_->CreateTexture({4, 4, {}}), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CreateTexture: the image is empty or too small for its size"));
    TextureId id = backend_->CreateTexture({1, 1, {0, 255, 0, 255}});
    ASSERT_NE(id, 0u);
    DrawList list;
    // The quad stretches the single green pixel over 4 x 4 units, 128 pixels either way around the
    // centre sampled below.
    list.Add(TexturedQuadShape{id, {0, 0}, {4, 4}, {0, 0}, {1, 1}, Color::White()});
    backend_->Render(list, Camera{});
    Image image;
    ASSERT_TRUE(backend_->ReadPixels(image));
    EXPECT_EQ(image.Pixel(200, 160)[1], 255);
    EXPECT_EQ(image.Pixel(200, 160)[0], 0);
    backend_->DestroyTexture(id);
}

TEST(Window, PointerEventsCarryViewportCoordinates) {
    auto window = OpenHiddenWindow();
    ASSERT_NE(window, nullptr);
    // Opening a window queues events of its own. They are drained here so that the count of two
    // below holds.
    window->PollEvents();
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 200;
    event.button.y = 80;
    SDL_PushEvent(&event);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    auto events = window->PollEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, WindowEventType::PointerDown);
    EXPECT_TRUE(events[0].insideViewport);
    // x is (200 - 110) / 180 = 0.5 and y is 80 / 320 = 0.25: fractions of the viewport without its
    // bars, with y counted from the top.
    EXPECT_NEAR(events[0].viewportPosition.x, 0.5f, 1e-4f);
    EXPECT_NEAR(events[0].viewportPosition.y, 0.25f, 1e-4f);
    EXPECT_EQ(events[1].type, WindowEventType::Back);
    window->SetSize(300, 600);
    int w = 0, h = 0;
    window->Size(w, h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 600);
}

// The close button: SDL quits by itself only when the last of its windows
// closes, and under X11 the renderer's twin is a second one.
TEST(Window, ClosingTheWindowAsksToQuit) {
    auto window = OpenHiddenWindow();
    ASSERT_NE(window, nullptr);
    // Drained first, because the test looks at the front of the next batch.
    window->PollEvents();
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // The event has to name this window by its SDL id, as a close event concerns one window only.
    close.window.windowID = SDL_GetWindowID(window->Native());
    SDL_PushEvent(&close);
    const auto events = window->PollEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().type, WindowEventType::Quit);
    // The request also stays readable on the window after its event has been handed out.
    EXPECT_TRUE(window->QuitRequested());
}

namespace {

// A sprite of 4 x 4 squares, 4 units each: far bigger than the view.
VectorSprite Checkerboard() {
    VectorSprite sprite("Checkerboard");
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const float x = -8.0f + 4.0f * static_cast<float>(i);
            const float y = -8.0f + 4.0f * static_cast<float>(j);
            // Red grows with the column and green with the row, so the 16 squares all differ and a
            // shifted or mirrored picture shows the wrong colour.
            sprite.AddFill({{x, y}, {x + 4, y}, {x + 4, y + 4}, {x, y + 4}},
                           Color{static_cast<float>(i) / 3.0f, static_cast<float>(j) / 3.0f, 0.5f, 1.0f});
        }
    }
    return sprite;
}

}  // namespace

// SDL's offscreen video driver brings Mesa's GL without a display: the
// renderer sprites are pictured on. Skipped where there is none.
class GlBackendFixture : public ::testing::Test {
protected:
    // 270 x 480 is exactly 9:16, so the viewport fills the window. The pixel arithmetic in the
    // sprite test relies on there being no bars.
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;
    void SetUp() override {
        // Before any skip: TearDown puts this back for the tests after.
        if (const char* driver = std::getenv("SDL_VIDEODRIVER")) {
            driver_ = driver;
        }
#ifdef __SANITIZE_ADDRESS__
        GTEST_SKIP()
            << "Mesa's EGL leaks at exit, where the leak checker fails the test; the release suite runs it";
#endif
        // Must come before the window is opened, since SDL reads the variable when it starts its
        // video driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Window::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        window_ = Window::Open(options);
        backend_ = window_ ? SdlRenderBackend::Create(*window_) : nullptr;
        // Covers a window that didn't open, a backend that wasn't created and a renderer that
        // can't keep sprite pictures. GoogleTest still calls TearDown after a skip.
        if (!backend_ || !backend_->CachesSprites()) {
            GTEST_SKIP() << "no GL renderer on the offscreen video driver";
        }
    }
    void TearDown() override {
        backend_.reset();
        window_.reset();
        // An empty value means that the variable wasn't set at all, so it is removed again instead
        // of being set to something.
        if (driver_) {
            setenv("SDL_VIDEODRIVER", driver_->c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
    }
    // A copy of the text, because setenv may invalidate the pointer that getenv returned.
    std::optional<std::string> driver_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<SdlRenderBackend> backend_;
};

TEST_F(GlBackendFixture, AStillLayerLooksAsTheFrameDrawnInFull) {
    // The helper opens its own windows. What it needs from the fixture is the offscreen driver and
    // the skip where there is no GL.
    ExpectStillLayersLookAsTheFrameDrawnInFull(OpenHiddenWindow);
}

// A picture is made of the part in view only: wherever the camera goes,
// each square shows its own colour, and the sprite keeps one picture.
TEST_F(GlBackendFixture, ASpriteFarBiggerThanTheViewShowsRightWhereverTheViewGoes) {
    // Made once for all cases, so the count of one picture at the end of each also shows that
    // moving the view adds no further ones.
    const VectorSprite board = Checkerboard();
    struct Case {
        const char* name;
        Vec2 camera;
        std::vector<Vec2> sprites;
    } cases[] = {
        {"in the middle", {0, 0}, {{0, 0}}},
        {"shaken a little", {0.3f, -0.2f}, {{0, 0}}},
        {"moved far to a corner", {5.0f, -4.5f}, {{0, 0}}},
        {"back again", {0, 0}, {{0, 0}}},
        {"two copies far apart in one frame", {0, 0}, {{-9.5f, 0}, {9.5f, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera camera;
        camera.SetPosition(c.camera);
        DrawList list;
        // At -9.5 and 9.5 the copies end at x = -1.5 and start at 1.5. The view shows opposite
        // ends of the sprite with a black gap between them, so one picture has to serve both.
        for (Vec2 at : c.sprites) {
            list.Add(SpriteShape{&board, {}}).transform.position = at;
        }
        backend_->Render(list, camera);
        Image image;
        ASSERT_TRUE(backend_->ReadPixels(image));
        backend_->Present();
        // Every few pixels of the view shows its square's colour, or the
        // black around the sprites; a pixel near a square's edge may blend.
        const float perUnit = static_cast<float>(kHeight) / 10.0f;
        int wrong = 0;
        for (int py = 1; py < kHeight; py += 6) {
            for (int px = 1; px < kWidth; px += 6) {
                // Undoes the camera for the pixel's centre. With 48 pixels to the unit, px = 1
                // gives (1.5 - 135) / 48, about -2.78 from the camera, and y is turned round
                // because rows run downwards.
                const Vec2 world{c.camera.x + (px + 0.5f - kWidth / 2.0f) / perUnit,
                                 c.camera.y + (kHeight / 2.0f - py - 0.5f) / perUnit};
                int want[3] = {0, 0, 0};
                bool nearEdge = false;
                for (Vec2 at : c.sprites) {
                    // u and v count squares from the sprite's lower left corner at -8, so their
                    // whole parts are the column and the row, and whole numbers are edges. The
                    // margin of 0.05 is 0.2 units, nearly 10 pixels.
                    const float u = (world.x - at.x + 8.0f) / 4.0f;
                    const float v = (world.y - at.y + 8.0f) / 4.0f;
                    nearEdge |= std::fabs(u - std::round(u)) < 0.05f || std::fabs(v - std::round(v)) < 0.05f;
                    if (u > 0 && u < 4 && v > 0 && v < 4) {
                        const int i = static_cast<int>(u);
                        const int j = static_cast<int>(v);
                        // Columns 0 to 3 give 0, 85, 170 and 255. The tolerance of 2 below takes
                        // up rounding on the way through the picture.
                        want[0] = 255 * i / 3;
                        want[1] = 255 * j / 3;
                        want[2] = 128;
                    }
                }
                const std::uint8_t* p = image.Pixel(px, py);
                if (!nearEdge && (std::abs(p[0] - want[0]) > 2 || std::abs(p[1] - want[1]) > 2 ||
                                  std::abs(p[2] - want[2]) > 2)) {
                    ADD_FAILURE_AT(__FILE__, __LINE__)
                        << px << "," << py << " shows " << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
                        << ", not " << want[0] << "," << want[1] << "," << want[2];
                    // The failures don't stop the test by themselves. After the sixth wrong pixel
                    // it ends, remaining cases included, to keep the output readable.
                    if (++wrong > 5) {
                        return;
                    }
                }
            }
        }
        EXPECT_EQ(backend_->SpritePictures().Count(), 1u);
    }
}
