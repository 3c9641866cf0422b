#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Window.h"

using namespace engine;

// The first frame is drawn on the CPU into the window's surface and shown
// before the window's renderer exists; SDL's software renderer on the dummy
// video driver stands in for GL after it.
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

// What a loading screen holds: a background, a shape on it, text and a
// picture made before the first frame.
DrawList Screen(TextureId picture) {
    DrawList list;
    list.Add(RoundedRectShape{{540, 960}, {1080, 1920}, 0.0f, Color::Hex(0x7fd3ff)}, 0, 0, DrawSpace::Screen);
    list.Add(RoundedRectShape{{540, 1600}, {800, 90}, 45.0f, Color::Hex(0x1f4e8c)}, 0, 1, DrawSpace::Screen);
    TextShape title{.utf8 = "Looline", .size = 160.0f, .color = Color::White(), .align = TextAlign::Center};
    title.outlineWidth = 8.0f;
    title.outlineColor = Color::Hex(0x1f4e8c);
    list.Add(title, 0, 2, DrawSpace::Screen).transform.position = {540, 500};
    list.Add(TexturedQuadShape{picture, {540, 1100}, {300, 300}, {0, 0}, {1, 1}, Color::White()}, 0, 3,
             DrawSpace::Screen);
    return list;
}

int Difference(const std::uint8_t* a, const std::uint8_t* b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// A pixel whose neighbours are not all alike: where anti-aliasing and
// sampling may differ between two renderers.
bool OnAnEdge(const Image& image, int x, int y) {
    constexpr int kAlike = 8;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = std::clamp(x + dx, 0, image.width - 1);
            const int ny = std::clamp(y + dy, 0, image.height - 1);
            if (Difference(image.Pixel(x, y), image.Pixel(nx, ny)) > kAlike) {
                return true;
            }
        }
    }
    return false;
}

int InkPixels(const Image& image, Color ink) {
    const std::uint8_t want[] = {static_cast<std::uint8_t>(ink.r * 255),
                                 static_cast<std::uint8_t>(ink.g * 255),
                                 static_cast<std::uint8_t>(ink.b * 255)};
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            count += Difference(image.Pixel(x, y), want) <= 8 ? 1 : 0;
        }
    }
    return count;
}

class FirstFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Window::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        window_ = Window::Open(options);
        ASSERT_NE(window_, nullptr);
        font_.AddText("Looline");
        ASSERT_TRUE(font_.Build());
    }
    void TearDown() override {
        backend_.reset();
        window_.reset();
    }
    Image Draw(const DrawList& list) {
        backend_->Render(list, Camera{});
        Image image;
        EXPECT_TRUE(backend_->ReadPixels(image));
        return image;
    }

    std::unique_ptr<Window> window_;
    Font font_;
    std::unique_ptr<SdlRenderBackend> backend_;
};

}  // namespace

TEST_F(FirstFrameTest, TheWindowRendererComesAfterTheFirstPresentAndDrawsTheSamePicture) {
    backend_ = SdlRenderBackend::CreateOnWindowSurface(*window_);
    ASSERT_NE(backend_, nullptr);
    EXPECT_TRUE(backend_->OnWindowSurface());
    backend_->UseFont(font_);
    const TextureId picture = backend_->CreateTexture({1, 1, {255, 0, 0, 255}});
    const TextureId dropped = backend_->CreateTexture({1, 1, {0, 255, 0, 255}});
    ASSERT_NE(picture, 0u);
    backend_->DestroyTexture(dropped);
    const DrawList screen = Screen(picture);
    const Image first = Draw(screen);
    backend_->Present();
    EXPECT_FALSE(backend_->OnWindowSurface());

    const Image next = Draw(screen);
    ASSERT_EQ(first.width, next.width);
    ASSERT_EQ(first.height, next.height);
    int inside = 0;
    for (int y = 0; y < next.height; ++y) {
        for (int x = 0; x < next.width; ++x) {
            if (Difference(first.Pixel(x, y), next.Pixel(x, y)) > 24 && !OnAnEdge(next, x, y)) {
                ++inside;
            }
        }
    }
    EXPECT_EQ(inside, 0) << "the two pictures differ away from the edges";
    // The font and the picture were made again for the new renderer.
    EXPECT_GT(InkPixels(next, Color::White()), 200) << "the title's letters";
    EXPECT_EQ(Difference(next.Pixel(kWidth / 2, 275), first.Pixel(kWidth / 2, 275)), 0);
    EXPECT_EQ(next.Pixel(kWidth / 2, 275)[0], 255) << "the picture";
    EXPECT_EQ(next.Pixel(kWidth / 2, 275)[1], 0);
    backend_->Present();
}

TEST_F(FirstFrameTest, TexturesMadeAfterTheMoveAreTheNewRenderersOwn) {
    backend_ = SdlRenderBackend::CreateOnWindowSurface(*window_);
    ASSERT_NE(backend_, nullptr);
    Draw({});
    backend_->Present();
    const TextureId picture = backend_->CreateTexture({1, 1, {255, 0, 0, 255}});
    ASSERT_NE(picture, 0u);
    EXPECT_EQ(Draw(Screen(picture)).Pixel(kWidth / 2, 275)[0], 255);
    backend_->DestroyTexture(picture);
}

// The game's font keeps no texels of its own once its renderer has them:
// straight away on a window's renderer, only after the move from the
// window's surface, which makes the texture again from them.
TEST_F(FirstFrameTest, AFontFreedOfItsPixelsStillDrawsItsTextOnTheRendererItStaysWith) {
    for (const bool onSurface : {false, true}) {
        SCOPED_TRACE(onSurface ? "first frame on the surface" : "the window's renderer");
        backend_ = onSurface ? SdlRenderBackend::CreateOnWindowSurface(*window_)
                             : SdlRenderBackend::Create(*window_);
        ASSERT_NE(backend_, nullptr);
        Font font;
        font.AddText("Looline");
        ASSERT_TRUE(font.Build());
        backend_->UseFont(font, SdlRenderBackend::FontPixels::FreeOnceUploaded);
        EXPECT_EQ(font.HasPixels(), onSurface);
        DrawList screen;
        TextShape title{
            .utf8 = "Looline", .size = 160.0f, .color = Color::White(), .align = TextAlign::Center};
        screen.Add(title, 0, 0, DrawSpace::Screen).transform.position = {540, 500};
        EXPECT_GT(InkPixels(Draw(screen), Color::White()), 200);
        backend_->Present();
        EXPECT_FALSE(font.HasPixels());
        const Image shown = Draw(screen);
        EXPECT_GT(InkPixels(shown, Color::White()), 200) << "the title's letters";
        int width = -1;
        int height = -1;
        font.AtlasSize(width, height);
        EXPECT_EQ(width * height, 0) << "without texels the atlas is not baked again";
        EXPECT_EQ(font.Measure("Looline", 40.0f).x, font_.Measure("Looline", 40.0f).x);
        // Another renderer cannot have it now: it says so and keeps its own font.
        LogCapture log;
        backend_->UseFont(font);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "the font's texels were freed"));
        EXPECT_GT(InkPixels(Draw(screen), Color::White()), 200);
        backend_->Present();
        backend_.reset();
    }
}
