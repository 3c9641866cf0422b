#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/WindowEvent.h"

struct SDL_Window;

namespace engine {

// The game's desktop window: resizable, high-DPI aware, the picture
// letterboxed to 9:16 inside it. With no display SDL falls back to its
// offscreen driver; SDL_VIDEODRIVER=dummy works too.
class Window {
public:
    struct Options {
        std::string title = "Looline";
        int width = 540;
        int height = 960;
        bool centered = true;  // else at (x, y)
        int x = 0;
        int y = 0;
        bool hidden = false;
    };

    // A placed window (not centered) moved and shrunk so that it lies wholly
    // inside the display area (x, y, width, height): a saved size larger than
    // any display would otherwise keep the window from ever opening.
    static Options FitInside(Options options, int x, int y, int width, int height);

    // Null, with the reason in the log, when no window can be made. A placed
    // window is first fitted to the display that holds its top-left corner
    // (the first display when none does), and the change is logged.
    static std::unique_ptr<Window> Open(const Options& options);
    static std::unique_ptr<Window> Open() { return Open(Options{}); }
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Everything that happened since the last call, oldest first.
    std::vector<WindowEvent> PollEvents();
    // Sleeps until something happens or `milliseconds` pass; the event is
    // left for PollEvents.
    void WaitForEvent(int milliseconds);
    bool QuitRequested() const { return quitRequested_; }

    // Window coordinates, as the system saves them between runs.
    void Size(int& width, int& height) const;
    void SetSize(int width, int height);
    // Where the window's frame starts, as a placed window is opened.
    void Position(int& x, int& y) const;
    void SetPosition(int x, int y);
    // The drawable size in pixels (larger than Size on high-DPI screens).
    void PixelSize(int& width, int& height) const;
    // The 9:16 game area in output pixels.
    Rect Viewport() const;
    // False when hidden or minimised: nobody can see the picture.
    bool IsVisible() const;
    bool HasInputFocus() const;
    // The refresh rate of the display the window is on; 0 when unknown.
    double RefreshRate() const;

    // The window events, sizes and the first frame's surface belong to.
    SDL_Window* Native() const { return window_; }
    // The one the renderer is made on. Under X11 it is a second SDL window
    // over the same X window, so that GL, loaded only with the renderer,
    // comes after the first frame without SDL making the window again.
    SDL_Window* RendererNative() const { return twin_ != nullptr ? twin_ : window_; }
    // A renderer made later may be GL: the CPU frame is placed as GL does.
    bool GlMayFollow() const;

private:
    struct Key {
        explicit Key() = default;
    };

public:
    // Made by Open only (the key is private).
    Window(Key, SDL_Window* window, SDL_Window* twin) : window_(window), twin_(twin) {}

private:
    WindowEvent PointerEvent(WindowEventType type, int x, int y, bool pressed) const;
    void TwinFollowsSize();

    SDL_Window* window_;
    SDL_Window* twin_;
    bool quitRequested_ = false;
};

}  // namespace engine
