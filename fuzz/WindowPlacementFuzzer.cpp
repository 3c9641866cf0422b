// The saved window placement, fitted to a display as the window opens.

#include "FuzzInput.h"
#include "WindowPlacement.h"
#include "engine/log/Log.h"
#include "engine/render/Window.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetQuiet(true);
    // Load is given only the scratch folder, so the file has to be there under this name first.
    fuzz::Write("window.json", fuzz::Text(data, size));
    if (auto placement = WindowPlacement::Load(fuzz::Scratch())) {
        engine::Window::Options options;
        options.centered = false;
        options.x = placement->x;
        options.y = placement->y;
        options.width = placement->width;
        options.height = placement->height;
        engine::Window::FitInside(options, 0, 0, 1920, 1080);
        // The second area has a negative origin, as a display left of and above the primary one
        // does.
        engine::Window::FitInside(options, -1920, -2000, 1280, 720);
    }
    return 0;
}
