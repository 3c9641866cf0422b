#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Window.h"
// Last: X11's headers define None, Bool and more as macros.
#include <SDL_syswm.h>
#include <X11/Xutil.h>

// X11 has a Window of its own.
using engine::Camera;
using engine::Color;
using engine::DrawList;
using engine::EllipseShape;
using engine::FrameDamage;
using engine::Image;
using engine::Rect;
using engine::RoundedRectShape;
using engine::SdlRenderBackend;

// A real X server (run the suite under xvfb-run): the window is made without
// GL, its first frame is shown from the CPU, and the renderer comes after on
// the same X window, which must never be hidden or made again meanwhile.
// Skipped without a DISPLAY.
namespace {

struct WindowChange {
    Uint32 windowId;
    Uint8 event;
};

int Record(void* changes, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT) {
        static_cast<std::vector<WindowChange>*>(changes)->push_back(
            {event->window.windowID, event->window.event});
    }
    return 0;
}

unsigned long XWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11
               ? static_cast<unsigned long>(info.info.x11.window)
               : 0;
}

class WindowOnX11Test : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr || SDL_WasInit(SDL_INIT_VIDEO) != 0) {
            GTEST_SKIP() << "needs an X server in DISPLAY";
        }
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        driver_ = driver != nullptr ? driver : "";
        setenv("SDL_VIDEODRIVER", "x11", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam());
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
        SDL_AddEventWatch(&Record, &changes_);
        started_ = true;
    }
    void TearDown() override {
        if (!started_) {
            return;
        }
        backend_.reset();
        window_.reset();
        SDL_DelEventWatch(&Record, &changes_);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        setenv("SDL_VIDEODRIVER", driver_.c_str(), 1);
    }
    // A quarter of the game's own size.
    void OpenWindow() {
        engine::Window::Options options;
        options.width = 270;
        options.height = 480;
        window_ = engine::Window::Open(options);
    }
    Image Draw() {
        DrawList list;
        backend_->SetClearColor(Color::Hex(0x7fd3ff));
        backend_->Render(list, Camera{});
        Image image;
        EXPECT_TRUE(backend_->ReadPixels(image));
        return image;
    }
    bool WasHidden(SDL_Window* window) const {
        for (const WindowChange& change : changes_) {
            if (change.windowId == SDL_GetWindowID(window) && change.event == SDL_WINDOWEVENT_HIDDEN) {
                return true;
            }
        }
        return false;
    }

    std::string driver_;
    bool started_ = false;
    std::vector<WindowChange> changes_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<SdlRenderBackend> backend_;
};

}  // namespace

TEST_P(WindowOnX11Test, TheRendererComesOnTheSameXWindowAndFollowsItsSize) {
    OpenWindow();
    ASSERT_NE(window_, nullptr);
    const unsigned long shown = XWindowOf(window_->Native());
    ASSERT_NE(shown, 0u);
    EXPECT_EQ(XWindowOf(window_->RendererNative()), shown);

    backend_ = SdlRenderBackend::CreateOnWindowSurface(*window_);
    ASSERT_NE(backend_, nullptr);
    Draw();
    backend_->Present();
    ASSERT_FALSE(backend_->OnWindowSurface());
    if (std::string(GetParam()).empty()) {
        EXPECT_EQ(backend_->RendererName(), "opengl");
    }
    window_->PollEvents();
    EXPECT_EQ(XWindowOf(window_->Native()), shown);
    EXPECT_FALSE(WasHidden(window_->Native())) << "the window went away while the renderer came";
    EXPECT_TRUE(window_->IsVisible());

    // Wider than 9:16: the picture sits between two bars.
    window_->SetSize(400, 480);
    window_->PollEvents();
    const Rect viewport = backend_->Viewport();
    EXPECT_EQ(viewport.x, 65.0f);
    EXPECT_EQ(viewport.w, 270.0f);
    // Mesa's software GL takes a new drawable size at the next swap.
    Draw();
    backend_->Present();
    const Image frame = Draw();
    ASSERT_EQ(frame.width, 400);
    ASSERT_EQ(frame.height, 480);
    for (const int y : {1, 240, 478}) {
        EXPECT_EQ(frame.Pixel(10, y)[2], 0) << "the left bar, row " << y;
        EXPECT_EQ(frame.Pixel(200, y)[2], 0xff) << "the picture, row " << y;
        EXPECT_EQ(frame.Pixel(390, y)[2], 0) << "the right bar, row " << y;
    }
    backend_->Present();
    EXPECT_EQ(XWindowOf(window_->Native()), shown);
}

namespace {

// What the X server holds for the window, as ReadPixels gives it.
Image WindowPixels(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return {};
    }
    Display* display = info.info.x11.display;
    XSync(display, False);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, info.info.x11.window, &attributes);
    XImage* shown = XGetImage(display, info.info.x11.window, 0, 0, attributes.width, attributes.height,
                              AllPlanes, ZPixmap);
    if (shown == nullptr) {
        return {};
    }
    Image image{
        attributes.width, attributes.height,
        std::vector<std::uint8_t>(static_cast<std::size_t>(attributes.width) * attributes.height * 4)};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned long pixel = XGetPixel(shown, x, y);
            std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            out[0] = static_cast<std::uint8_t>((pixel & shown->red_mask) >> 16);
            out[1] = static_cast<std::uint8_t>((pixel & shown->green_mask) >> 8);
            out[2] = static_cast<std::uint8_t>(pixel & shown->blue_mask);
            out[3] = 255;
        }
    }
    XDestroyImage(shown);
    return image;
}

// A still background (pictured, then drawn from its tiles), a still dot and
// a ball that rolls a little each frame.
DrawList Rolling(int frame) {
    DrawList list;
    list.Add(RoundedRectShape{{0.0f, 0.0f}, {5.0f, 9.0f}, 0.5f, Color::Hex(0x3050d0)});
    list.Add(EllipseShape{{1.2f, 3.0f}, {0.4f, 0.4f}, Color::Hex(0xf0c020)});
    list.Add(
        EllipseShape{{-2.0f + 0.15f * static_cast<float>(frame), -1.0f}, {0.5f, 0.5f}, Color::Hex(0xe04080)},
        1);
    return list;
}

int DifferentPixels(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) {
        return -1;
    }
    int differ = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        differ += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
    }
    return differ;
}

}  // namespace

// Under Mesa's software GL only the part of a frame that changed is drawn
// and shown; what the window shows, and what the renderer holds, must be
// the frame drawn whole. The ctest "x11_window" runs this under xvfb-run,
// which has no GPU: there the path must be taken, not skipped.
TEST_P(WindowOnX11Test, AFrameDrawnAndShownInPartLooksAsTheFrameDrawnWhole) {
    OpenWindow();
    ASSERT_NE(window_, nullptr);
    backend_ = SdlRenderBackend::CreateOnWindowSurface(*window_);
    ASSERT_NE(backend_, nullptr);
    backend_->SetStillLayerFrom(0.5);
    backend_->SetClearColor(Color::Hex(0x7fd3ff));
    backend_->Render(Rolling(0), Camera{});
    backend_->Present();
    ASSERT_FALSE(backend_->OnWindowSurface());
    if (!backend_->DrawsChangesOnly()) {
        if (std::getenv("LOOLINE_X11_SOFTWARE_GL") != nullptr && std::string(GetParam()).empty()) {
            FAIL() << "Mesa's software GL on X11 draws every frame whole";
        }
        GTEST_SKIP() << "this renderer draws every frame whole";
    }
    int partial = 0;
    for (int frame = 1; frame <= SdlRenderBackend::kTilesAfterCopies + 4; ++frame) {
        backend_->Render(Rolling(frame), Camera{});
        partial += backend_->LastDrawn().whole ? 0 : 1;
        backend_->Present();
    }
    EXPECT_GE(partial, SdlRenderBackend::kTilesAfterCopies) << "frames drawn in part";
    EXPECT_TRUE(backend_->LayerFromTiles());
    const FrameDamage::Area last = backend_->LastDrawn();
    EXPECT_FALSE(last.whole);
    EXPECT_LT(last.rect.w * last.rect.h, 270.0f * 480.0f * 0.2f);

    Image held;
    ASSERT_TRUE(backend_->ReadPixels(held));
    const Image shown = WindowPixels(window_->Native());
    backend_->Invalidate();
    backend_->Render(Rolling(SdlRenderBackend::kTilesAfterCopies + 4), Camera{});
    ASSERT_TRUE(backend_->LastDrawn().whole);
    Image whole;
    ASSERT_TRUE(backend_->ReadPixels(whole));
    EXPECT_EQ(DifferentPixels(held, whole), 0) << "the renderer's frame";
    EXPECT_EQ(DifferentPixels(shown, whole), 0) << "the window's picture";
}

// "" is the renderer a player gets (GL); software stands for a machine
// where GL cannot be had, drawn through the same window all the same.
INSTANTIATE_TEST_SUITE_P(Renderers, WindowOnX11Test, ::testing::Values("", "software"));
