#pragma once

#include "engine/render/DrawList.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/FieldTableBuilder.h"

namespace engine {

class SpriteAtlas;

// Base of the components that draw: each frame the render system asks every
// active, enabled renderer for its commands. Draw order is (sorting layer,
// order in layer), then creation order.
class Renderer : public Component {
public:
    int SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    int OrderInLayer() const { return orderInLayer_; }
    void SetOrderInLayer(int order) { orderInLayer_ = order; }

    // Adds this frame's commands; `atlas` resolves sprite names.
    virtual void Collect(DrawList& list, const SpriteAtlas& atlas) const = 0;

    // Registers the draw-order fields every renderer type shares:
    // "sortingLayer", "orderInLayer".
    template <typename T>
    static void AddSortingFields(FieldTableBuilder<T>& fields) {
        fields.Field("sortingLayer", &Renderer::sortingLayer_)
            .Field("orderInLayer", &Renderer::orderInLayer_);
    }

protected:
    // A command placed at the object's world position, rotation and scale.
    DrawCommand& AddPlaced(DrawList& list, DrawShape shape) const;

private:
    int sortingLayer_ = 0;
    int orderInLayer_ = 0;
};

}  // namespace engine
