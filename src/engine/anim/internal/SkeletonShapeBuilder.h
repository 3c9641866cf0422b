#pragma once

#include <vector>

#include "engine/anim/Attachment.h"
#include "engine/runtime/Affine2.h"

namespace engine {

class Skeleton;

// Poses the attachments a skeleton shows into flat shapes, back to front,
// in any target space (world, or screen pixels for a portrait). Colours are
// multiplied by the slot colours; widths by the bone's mean scale.
class SkeletonShapeBuilder {
public:
    // Replaces the contents of `out`, reusing its storage from frame to frame.
    static void Build(const Skeleton& skeleton, const Affine2& toTarget, std::vector<AttachmentShape>& out);

    // The skeleton-space box around every point it shows now; false when it
    // shows nothing.
    static bool Bounds(const Skeleton& skeleton, Vec2& min, Vec2& max);

    // Maps skeleton space (y up) into the pixel rectangle (x, y, w, h; y down)
    // so the box `min`..`max` fits inside, centred, its bottom on the
    // rectangle's bottom edge.
    static Affine2 FitIntoRect(Vec2 min, Vec2 max, float x, float y, float w, float h);

private:
    static void PoseShape(const AttachmentShape& shape, const Affine2& transform, Color tint,
                          AttachmentShape& out);
};

}  // namespace engine
