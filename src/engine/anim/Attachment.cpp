/*
 * Turns an attachment's shapes into one sprite, keeping their order.
 */
#include "engine/anim/Attachment.h"

namespace engine {

void Attachment::BuildPicture() {
    picture = VectorSprite(name);
    for (const AttachmentShape& shape : shapes) {
        if (shape.kind == AttachmentShape::Kind::Stroke) {
            picture.AddStroke(shape.points, shape.color, shape.width, shape.closed);
            continue;
        }
        picture.AddFill(shape.points, shape.color);
        // The outline is added after its fill and always closed, whatever the shape's `closed`
        // says.
        if (shape.width > 0.0f) {
            picture.AddStroke(shape.points, shape.outlineColor, shape.width, true);
        }
    }
}

}  // namespace engine
