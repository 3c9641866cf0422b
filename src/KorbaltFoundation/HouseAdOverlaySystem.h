#pragma once

#include <memory>

#include "engine/runtime/WorldSystem.h"

namespace engine {
class World;
}

namespace KorbaltFoundation::Ads {

class WindowedAdPresenter;

// Feeds the windowed presenter each frame: at frame start (after the input
// system's, so add it after InputSystem) it hands over this frame's pointer
// and adds the overlay to the RenderSystem's overlay list.
class HouseAdOverlaySystem : public engine::WorldSystem {
public:
    HouseAdOverlaySystem(engine::World& world, std::shared_ptr<WindowedAdPresenter> presenter)
        : world_(world), presenter_(std::move(presenter)) {}

    void FrameStart() override;

private:
    engine::World& world_;
    std::shared_ptr<WindowedAdPresenter> presenter_;
};

}  // namespace KorbaltFoundation::Ads
