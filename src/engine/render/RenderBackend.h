#pragma once

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Rect.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Vec2.h"

namespace engine {

// Where a frame's draw list ends up: a real window or a recorder.
// Per frame: Render (draws into the back buffer), optionally ReadPixels,
// then Present.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Draws `list`, which must already be sorted (DrawList::Sort), letterboxed
    // into the viewport. A shake offset set before applies to this frame only.
    virtual void Render(const DrawList& list, const Camera& camera) = 0;
    // False when nobody will look at the picture (a headless run that records
    // nothing): the render system then builds no draw list at all.
    virtual bool WantsFrames() const { return true; }
    virtual void Present() = 0;
    // What the output shows can no longer be trusted (the window was
    // uncovered, resized or hidden): the next frame is drawn and shown whole.
    virtual void Invalidate() {}
    // The frame last rendered, alpha forced opaque. False (and an empty
    // image) when this backend has no pixels.
    virtual bool ReadPixels(Image& out) = 0;
    // The 9:16 game area inside the output, in output pixels.
    virtual Rect Viewport() const = 0;
    // 0 when the image could not be used; the image may be freed afterwards.
    virtual TextureId CreateTexture(const Image& image) = 0;
    virtual void DestroyTexture(TextureId id) = 0;

    // Moves the world view by `offset` world units for the next frame (screen shake).
    void SetShakeOffset(Vec2 offset) { shake_ = offset; }
    Vec2 PendingShake() const { return shake_; }
    // Fills the viewport before drawing; the letterbox bars stay black.
    void SetClearColor(Color color) { clearColor_ = color; }
    Color ClearColor() const { return clearColor_; }
    // Backends that can draw what stands still from a picture (a texture the
    // size of the window) do so where it shades at least this many windows
    // of pixels. Lower it where the memory is to spare.
    static constexpr double kStillLayerFromWindows = 4.5;
    void SetStillLayerFrom(double windows) { stillLayerFrom_ = windows; }
    double StillLayerFrom() const { return stillLayerFrom_; }

protected:
    // The shake for the frame being rendered; the next frame starts still.
    Vec2 TakeShake() {
        Vec2 shake = shake_;
        shake_ = {};
        return shake;
    }

private:
    Vec2 shake_{};
    Color clearColor_ = Color::Black();
    double stillLayerFrom_ = kStillLayerFromWindows;
};

}  // namespace engine
