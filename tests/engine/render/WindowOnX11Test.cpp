#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Window.h"
// Last: X11's headers define None, Bool and more as macros.
#include <SDL_syswm.h>

// X11 has a Window of its own.
using engine::Camera;
using engine::Color;
using engine::DrawList;
using engine::Image;
using engine::Rect;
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
    engine::Window::Options options;
    options.width = 270;
    options.height = 480;
    window_ = engine::Window::Open(options);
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

// "" is the renderer a player gets (GL); software stands for a machine
// where GL cannot be had, drawn through the same window all the same.
INSTANTIATE_TEST_SUITE_P(Renderers, WindowOnX11Test, ::testing::Values("", "software"));
