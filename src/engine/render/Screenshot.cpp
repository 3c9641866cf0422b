/*
 * Reads the backend's last frame into an image and writes it as a PNG, logging the reason at
 * whichever step fails.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include "engine/log/Log.h"
#include "engine/render/RenderBackend.h"

namespace engine {

bool Screenshot::Capture(RenderBackend& backend, const std::string& path) {
    Image image;
    if (!backend.ReadPixels(image)) {
        Log::Error("Screenshot failed: the renderer has no pixels to read (" + path + ")");
        return false;
    }
    return WritePng(image, path);
}

bool Screenshot::WritePng(const Image& image, const std::string& path) {
    if (image.Empty()) {
        Log::Error("Screenshot failed: empty image (" + path + ")");
        return false;
    }
    // Four channels in tightly packed rows: a 540 pixel wide image has a stride of 2160 bytes. stb
    // returns 0 on failure.
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        Log::Error("Screenshot failed: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
