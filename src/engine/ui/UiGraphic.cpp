/*
 * Shared base behaviour for drawn UI elements: it looks up the rect, builds the path used in error
 * messages, mixes an element's own colour with what it inherits, and tests its rect against the
 * scroll clip.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const RectTransform* UiGraphic::GetRectTransform() const {
    const auto* rect = Object().GetComponent<RectTransform>();
    if (!rect && !reportedMissingRect_) {
        reportedMissingRect_ = true;
        Log::Error("UI element '" + PathOf(Object()) + "' has no RectTransform; it is not drawn");
    }
    return rect;
}

std::string UiGraphic::PathOf(const GameObject& object) {
    std::string path = object.Name();
    // Each parent's name goes in front, so the root ends up first: "Title" becomes "Popup/Title",
    // then "Canvas/Popup/Title".
    for (const GameObject* o = object.Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
    return path;
}

Color UiGraphic::DrawColor(Color own, const UiDrawState& state) const {
    return {own.r * state.tint.r, own.g * state.tint.g, own.b * state.tint.b,
            own.a * state.tint.a * state.alpha};
}

bool UiGraphic::Visible(const engine::Rect& rect, const UiDrawState& state) {
    if (!state.clipped)
        return true;
    const engine::Rect& c = state.clip;
    // The comparisons are strict, so a rect that merely touches the clip's edge counts as hidden.
    return rect.x < c.x + c.w && rect.x + rect.w > c.x && rect.y < c.y + c.h && rect.y + rect.h > c.y;
}

}  // namespace engine
