/*
 * Walks the shapes in order and adds one or two draw commands for each, so that later shapes land
 * on top at the same layer and order.
 */
#include "engine/anim/SkeletonDrawCommands.h"

namespace engine {

void SkeletonDrawCommands::Emit(const std::vector<AttachmentShape>& shapes, DrawList& list, int layer,
                                int order, DrawSpace space) {
    for (const AttachmentShape& shape : shapes) {
        if (shape.kind == AttachmentShape::Kind::Stroke) {
            list.Add(PolylineShape{shape.points, shape.width, Gradient::Solid(shape.color), shape.closed},
                     layer, order, space);
            continue;
        }
        list.Add(PolygonShape{shape.points, shape.color}, layer, order, space);
        // A width of 0 means no outline. It is added after the fill so as to lie over it, and
        // closed so that it returns to the first point.
        if (shape.width > 0.0f) {
            list.Add(PolylineShape{shape.points, shape.width, Gradient::Solid(shape.outlineColor), true},
                     layer, order, space);
        }
    }
}

}  // namespace engine
