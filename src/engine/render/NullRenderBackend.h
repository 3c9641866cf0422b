#pragma once

#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// A backend without pixels for headless runs and tests: it keeps what the
// last frame was asked to draw.
class NullRenderBackend final : public RenderBackend {
public:
    struct Frame {
        std::vector<DrawCommand> commands;
        Camera camera;
        Vec2 shake{};
    };

    explicit NullRenderBackend(Rect viewport = {0, 0, 1080, 1920}) : viewport_(viewport) {}

    void Render(const DrawList& list, const Camera& camera) override;
    void Present() override { ++presented_; }
    bool ReadPixels(Image& out) override;
    Rect Viewport() const override { return viewport_; }
    TextureId CreateTexture(const Image& image) override;
    void DestroyTexture(TextureId /*id*/) override {}

    const Frame& LastFrame() const { return last_; }
    // Tests record every frame; a headless game run turns it off to run fast.
    void SetRecording(bool recording) { recording_ = recording; }
    bool WantsFrames() const override { return recording_; }
    int FramesRendered() const { return rendered_; }
    int FramesPresented() const { return presented_; }

private:
    Rect viewport_;
    Frame last_;
    int rendered_ = 0;
    int presented_ = 0;
    bool recording_ = true;
    TextureId nextTexture_ = 1;
};

}  // namespace engine
