#include "engine/render/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// Smaller than this is a window nobody could play in.
constexpr int kSmallest = 120;

std::string Describe(const Window::Options& o) {
    return std::to_string(o.width) + "x" + std::to_string(o.height) + " at (" + std::to_string(o.x) + ", " +
           std::to_string(o.y) + ")";
}

// Without a GPU, Mesa's software GL splits every frame across one thread per
// core; our frames are small, so waking and joining those threads costs twice
// the drawing itself. Rasterising on the presenting thread halves a busy
// level's CPU. GL starts with the window, so it is said before; a player's
// own setting wins, and a real GPU never reads it.
void PreferSingleThreadedSoftwareGl() {
    setenv("LP_NUM_THREADS", "0", 0);
}

// A window made without GL is destroyed and made again by SDL when the GL
// renderer comes: the player would see it vanish and come back. Drivers
// without GL (dummy) get a plain window.
SDL_Window* CreateWindow(const std::string& title, int x, int y, int width, int height, Uint32 flags) {
    SDL_Window* window = SDL_CreateWindow(title.c_str(), x, y, width, height, flags | SDL_WINDOW_OPENGL);
    return window != nullptr ? window : SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
}

// Loading GL (Mesa's libraries and a throwaway context) takes longer than
// opening the window and drawing the first frame together. Under X11 the
// window is made without GL and a second SDL window is laid over its X
// window; the renderer is made on that one, and SDL loads GL only then.
// SDL never destroys an X window it did not make, so making the renderer
// no longer makes the window again.
bool CanTwin() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::string_view(driver) == "x11";
}

SDL_Window* MakeTwin(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        Log::Error(std::string("Window: no X11 window to draw through (") + SDL_GetError() +
                   "); the window starts with GL");
        return nullptr;
    }
    SDL_Window* twin = SDL_CreateWindowFrom(reinterpret_cast<const void*>(info.info.x11.window));
    if (twin == nullptr) {
        Log::Error(std::string("Window: the X11 window could not be shared with the renderer (") +
                   SDL_GetError() + "); the window starts with GL");
        return nullptr;
    }
    // Following the window's size is then only asking the X window for the
    // size it has; a fixed-size twin would pin the window's size for good.
    // Said before the window is shown, when the move SDL adds moves nothing.
    SDL_SetWindowResizable(twin, SDL_TRUE);
    return twin;
}

// Null when there is no X11 or no twin: the window is then made with GL.
SDL_Window* CreateWithTwin(const std::string& title, int x, int y, int width, int height, Uint32 flags,
                           bool hidden, SDL_Window*& twin) {
    SDL_Window* window = SDL_CreateWindow(title.c_str(), x, y, width, height, flags | SDL_WINDOW_HIDDEN);
    twin = window != nullptr ? MakeTwin(window) : nullptr;
    if (twin == nullptr) {
        // Never shown: nobody sees it go.
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        return nullptr;
    }
    if (!hidden) {
        SDL_ShowWindow(window);
        // SDL does not draw through a window it takes for hidden.
        SDL_ShowWindow(twin);
    }
    return window;
}

Window::Options FitToDisplays(const Window::Options& options) {
    const SDL_Point corner{options.x, options.y};
    SDL_Rect area{};
    for (int i = SDL_GetNumVideoDisplays() - 1; i >= 0; --i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && (i == 0 || SDL_PointInRect(&corner, &bounds))) {
            area = bounds;
            if (i > 0)
                break;
        }
    }
    if (area.w <= 0 || area.h <= 0)
        return options;
    Window::Options fitted = Window::FitInside(options, area.x, area.y, area.w, area.h);
    if (fitted.x != options.x || fitted.y != options.y || fitted.width != options.width ||
        fitted.height != options.height) {
        Log::Warning("Window placement " + Describe(options) + " does not fit the display; opened " +
                     Describe(fitted));
    }
    return fitted;
}

}  // namespace

Window::Options Window::FitInside(Options options, int x, int y, int width, int height) {
    if (options.centered)
        return options;
    const auto clampedSpan = [](long long value, long long lo, long long hi) {
        return static_cast<int>(std::clamp(value, lo, std::max(lo, hi)));
    };
    options.width = clampedSpan(options.width, std::min(kSmallest, width), width);
    options.height = clampedSpan(options.height, std::min(kSmallest, height), height);
    options.x = clampedSpan(options.x, x, static_cast<long long>(x) + width - options.width);
    options.y = clampedSpan(options.y, y, static_cast<long long>(y) + height - options.height);
    return options;
}

std::unique_ptr<Window> Window::Open(const Options& requested) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window could not be opened: ") + SDL_GetError());
        return nullptr;
    }
    const Options options = requested.centered ? requested : FitToDisplays(requested);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const Uint32 shown = options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    int x = options.centered ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : options.x;
    int y = options.centered ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : options.y;
    PreferSingleThreadedSoftwareGl();
    SDL_Window* twin = nullptr;
    SDL_Window* window = CanTwin() ? CreateWithTwin(options.title, x, y, options.width, options.height, flags,
                                                    options.hidden, twin)
                                   : nullptr;
    if (window == nullptr) {
        window = CreateWindow(options.title, x, y, options.width, options.height, flags | shown);
    }
    if (window == nullptr) {
        Log::Error(std::string("Window could not be opened: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<Window>(Key{}, window, twin);
}

Window::~Window() {
    // SDL lets the X window go only with the window that made it.
    if (twin_ != nullptr) {
        SDL_DestroyWindow(twin_);
    }
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::GlMayFollow() const {
    return twin_ != nullptr || (SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL) != 0;
}

// X11 tells only the window that made the X window about a new size; the
// renderer's output and viewport are the twin's.
void Window::TwinFollowsSize() {
    if (twin_ == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    int twinWidth = 0;
    int twinHeight = 0;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_GetWindowSize(twin_, &twinWidth, &twinHeight);
    if (width != twinWidth || height != twinHeight) {
        SDL_SetWindowSize(twin_, width, height);
    }
}

void Window::Size(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}
void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    TwinFollowsSize();
}
// A window manager opens a placed window with its frame's corner where it
// is asked, while SDL tells where the inside is: without the frame taken
// off, a window would creep down by its title bar at every start.
void Window::Position(int& x, int& y) const {
    SDL_GetWindowPosition(window_, &x, &y);
    int top = 0;
    int left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
        x -= left;
        y -= top;
    }
}
void Window::SetPosition(int x, int y) {
    int top = 0;
    int left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) {
        top = 0;
        left = 0;
    }
    SDL_SetWindowPosition(window_, x + left, y + top);
}
void Window::PixelSize(int& width, int& height) const {
    SDL_GetWindowSizeInPixels(window_, &width, &height);
}

Rect Window::Viewport() const {
    int w = 0;
    int h = 0;
    PixelSize(w, h);
    return Rect::Letterbox(static_cast<float>(w), static_cast<float>(h), Camera::kPortraitAspect);
}

bool Window::IsVisible() const {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    return (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

bool Window::HasInputFocus() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

double Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) {
        return 0.0;
    }
    return mode.refresh_rate;
}

void Window::WaitForEvent(int milliseconds) {
    SDL_WaitEventTimeout(nullptr, std::max(milliseconds, 0));
}

WindowEvent Window::PointerEvent(WindowEventType type, int x, int y, bool pressed) const {
    WindowEvent event;
    event.type = type;
    event.pressed = pressed;
    event.windowPosition = {static_cast<float>(x), static_cast<float>(y)};
    int ww = 1;
    int wh = 1;
    int pw = 1;
    int ph = 1;
    Size(ww, wh);
    PixelSize(pw, ph);
    event.screenPosition = {x * static_cast<float>(pw) / std::max(ww, 1),
                            y * static_cast<float>(ph) / std::max(wh, 1)};
    Rect viewport = Viewport();
    event.insideViewport = viewport.Contains(event.screenPosition);
    if (viewport.w > 0 && viewport.h > 0) {
        event.viewportPosition = {(event.screenPosition.x - viewport.x) / viewport.w,
                                  (event.screenPosition.y - viewport.y) / viewport.h};
    }
    return event;
}

std::vector<WindowEvent> Window::PollEvents() {
    std::vector<WindowEvent> events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quitRequested_ = true;
                events.push_back({.type = WindowEventType::Quit});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    bool down = e.type == SDL_MOUSEBUTTONDOWN;
                    events.push_back(
                        PointerEvent(down ? WindowEventType::PointerDown : WindowEventType::PointerUp,
                                     e.button.x, e.button.y, down));
                }
                break;
            case SDL_MOUSEMOTION:
                events.push_back(PointerEvent(WindowEventType::PointerMove, e.motion.x, e.motion.y,
                                              (e.motion.state & SDL_BUTTON_LMASK) != 0));
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat == 0 &&
                    (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
                    events.push_back({.type = WindowEventType::Back});
                }
                break;
            case SDL_WINDOWEVENT:
                if (twin_ != nullptr && e.window.windowID == SDL_GetWindowID(twin_)) {
                    // Its own echo of what the window already said.
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    // With a twin open SDL sends no quit of its own.
                    quitRequested_ = true;
                    events.push_back({.type = WindowEventType::Quit});
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    events.push_back({.type = WindowEventType::FocusLost});
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    events.push_back({.type = WindowEventType::FocusGained});
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    events.push_back({.type = WindowEventType::Resized,
                                      .width = e.window.data1,
                                      .height = e.window.data2});
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                           e.window.event == SDL_WINDOWEVENT_SHOWN ||
                           e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    events.push_back({.type = WindowEventType::Exposed});
                }
                break;
            default:
                break;
        }
    }
    TwinFollowsSize();
    return events;
}

}  // namespace engine
