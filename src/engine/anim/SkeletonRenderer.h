#pragma once

#include <vector>

#include "engine/anim/Attachment.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Component.h"

namespace engine {

// Draws the SkeletonAnimation of its object in world space at the object's
// transform; a negative scale x mirrors the character (its facing). Draws
// nothing while the skeleton is missing or the component is inactive.
class SkeletonRenderer : public Component {
public:
    void SetSortingLayer(int layer) { layer_ = layer; }
    void SetOrderInLayer(int order) { order_ = order; }
    int SortingLayer() const { return layer_; }
    int OrderInLayer() const { return order_; }

    // Adds this frame's commands, back to front, all at the same layer and order.
    void Draw(DrawList& list);

private:
    int layer_ = 0;
    int order_ = 0;
    std::vector<AttachmentShape> posed_;  // reused from frame to frame
};

}  // namespace engine
