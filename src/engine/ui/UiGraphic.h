#pragma once

#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"
#include "engine/ui/UiDrawState.h"

namespace engine {

class RectTransform;
class SpriteAtlas;

// Base of the UI elements that draw (images, texts). Its canvas asks it
// for commands in draw order; the UiSystem hits it when `raycastTarget`
// is on. It needs a RectTransform on its object: without one it draws
// nothing, is never hit, and logs one error naming the object.
class UiGraphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // Null (logged once) when the object has no RectTransform.
    const RectTransform* GetRectTransform() const;
    virtual void Collect(DrawList& list, const SpriteAtlas& atlas, const UiDrawState& state) const = 0;

    // "Canvas/Popup/Title": where an element is, for error messages.
    static std::string PathOf(const GameObject& object);

protected:
    // The colour as drawn: own colour × inherited tint × inherited alpha.
    Color DrawColor(Color own, const UiDrawState& state) const;
    // Whether a canvas rectangle is visible at all under the state's clip.
    static bool Visible(const engine::Rect& rect, const UiDrawState& state);

    Color color_ = Color::White();
    bool raycastTarget_ = true;

private:
    mutable bool reportedMissingRect_ = false;
};

}  // namespace engine
