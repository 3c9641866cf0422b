/*
 * Draws the skeleton of its object into its UI rectangle in two steps: the portrait records into a
 * private draw list, then its commands are copied to the shared list with the tint applied.
 */
#include "ui/popups/internal/PortraitGraphic.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"

void PortraitGraphic::Register(engine::ComponentRegistry& registry) {
    registry.Register<PortraitGraphic>("PortraitGraphic").Field("color", &PortraitGraphic::color_);
}

void PortraitGraphic::Collect(engine::DrawList& list, const engine::SpriteAtlas& /*atlas*/,
                              const engine::UiDrawState& state) const {
    const engine::RectTransform* rect = GetRectTransform();
    const auto* animation = Object().GetComponent<engine::SkeletonAnimation>();
    const engine::Skeleton* skeleton = animation ? animation->GetSkeleton() : nullptr;
    if (!rect || !skeleton)
        return;
    const engine::Rect area = rect->CanvasRect();
    // The test comes before the portrait is drawn, so a rectangle that fails it costs no skeleton
    // work.
    if (!Visible(area, state))
        return;
    // The portrait emits plain commands; the inherited tint and alpha go on afterwards.
    engine::DrawList own;
    portrait_.Draw(*skeleton, area, own, state.layer, 0);
    const engine::Color tint = DrawColor(color_, state);
    for (engine::DrawCommand command : own.Commands()) {
        // Channels multiply: a command alpha of 0.5 under a tint alpha of 0.5 becomes 0.25, and a
        // tint of 1 changes nothing.
        command.tint = {command.tint.r * tint.r, command.tint.g * tint.g, command.tint.b * tint.b,
                        command.tint.a * tint.a};
        list.Add(command);
    }
}
