#pragma once

#include <string>

#include "engine/render/Image.h"

namespace engine {

class RenderBackend;

// Saves the frame just rendered (call between Render and Present) as a PNG.
class Screenshot {
public:
    // False, with the reason in the log, when there are no pixels or the
    // file cannot be written.
    static bool Capture(RenderBackend& backend, const std::string& path);
    static bool WritePng(const Image& image, const std::string& path);
};

}  // namespace engine
