/*
 * Passes the world's real time, the pointer and the render overlay list to the advert presenter at
 * each frame start, and does nothing without a RenderSystem.
 */
#include "KorbaltFoundation/HouseAdOverlaySystem.h"

#include "KorbaltFoundation/WindowedAdPresenter.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/World.h"

namespace KorbaltFoundation::Ads {

void HouseAdOverlaySystem::FrameStart() {
    auto* render = world_.GetSystem<engine::RenderSystem>();
    if (!render) {
        return;
    }
    // Without an InputSystem the adverts are still drawn, but no press can close them.
    const auto* input = world_.GetSystem<engine::InputSystem>();
    presenter_->Frame(world_.Time().RealTime(), input ? &input->Pointer() : nullptr, render->Overlay());
}

}  // namespace KorbaltFoundation::Ads
