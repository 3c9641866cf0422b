#pragma once

#include <memory>

#include "engine/input/PointerInterceptor.h"
#include "engine/runtime/WorldSystem.h"

namespace engine {
class World;
}

namespace KorbaltFoundation::Ads {

class WindowedAdPresenter;

// Puts the windowed presenter in front of the game: each frame it adds the
// overlay to the RenderSystem's overlay list, and it sees every press before
// the UI does (add it after the InputSystem and the UiSystem). While a
// full-screen advert is up, a press is the advert's whole, release
// included, so closing it never clicks what lies beneath; otherwise presses
// go on to the interceptor that was installed before (the UI).
class HouseAdOverlaySystem : public engine::WorldSystem, public engine::PointerInterceptor {
public:
    HouseAdOverlaySystem(engine::World& world, std::shared_ptr<WindowedAdPresenter> presenter);

    void FrameStart() override;

    bool InterceptPress(engine::Vec2 screenPosition) override;
    void InterceptedDrag(engine::Vec2 screenPosition) override;
    void InterceptedRelease(engine::Vec2 screenPosition) override;

private:
    engine::World& world_;
    std::shared_ptr<WindowedAdPresenter> presenter_;
    engine::PointerInterceptor* next_ = nullptr;
    bool gestureIsTheAdverts_ = false;
};

}  // namespace KorbaltFoundation::Ads
