/*
 * Feeds the frame clock and pointer gestures to the windowed advert presenter, ahead of the
 * interceptor installed before it. InterceptPress decides who owns a gesture, and the drag and
 * release handlers follow that decision even when the press itself closed the advert. The release
 * then clears the flag for the next gesture.
 */
#include "KorbaltFoundation/adnetwork/HouseAdOverlaySystem.h"

#include "KorbaltFoundation/adnetwork/WindowedAdPresenter.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/World.h"

namespace KorbaltFoundation::Ads {

HouseAdOverlaySystem::HouseAdOverlaySystem(engine::World& world,
                                           std::shared_ptr<WindowedAdPresenter> presenter)
    : world_(world), presenter_(std::move(presenter)) {
    if (auto* input = world_.GetSystem<engine::InputSystem>()) {
        // The earlier interceptor must be saved before SetInterceptor replaces it, or presses
        // could not be passed on. Without an InputSystem next_ stays null.
        next_ = input->Interceptor();
        input->SetInterceptor(this);
    }
}

void HouseAdOverlaySystem::FrameStart() {
    // Without a picture the countdowns still run, so presses still close adverts.
    auto* render = world_.GetSystem<engine::RenderSystem>();
    engine::DrawList unseen;
    presenter_->Frame(world_.Time().RealTime(), render ? render->Overlay() : unseen);
}

bool HouseAdOverlaySystem::InterceptPress(engine::Vec2 screenPosition) {
    gestureIsTheAdverts_ = presenter_->TakePress(screenPosition);
    if (gestureIsTheAdverts_) {
        return true;
    }
    return next_ && next_->InterceptPress(screenPosition);
}

void HouseAdOverlaySystem::InterceptedDrag(engine::Vec2 screenPosition) {
    if (!gestureIsTheAdverts_ && next_)
        next_->InterceptedDrag(screenPosition);
}

void HouseAdOverlaySystem::InterceptedRelease(engine::Vec2 screenPosition) {
    if (!gestureIsTheAdverts_ && next_)
        next_->InterceptedRelease(screenPosition);
    gestureIsTheAdverts_ = false;
}

}  // namespace KorbaltFoundation::Ads
