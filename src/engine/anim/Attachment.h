#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Color.h"
#include "engine/runtime/Vec2.h"

namespace engine {

// One flat shape of an attachment, already turned into an outline in bone
// space (round shapes are tessellated when the data is loaded, so posing a
// frame only transforms points).
struct AttachmentShape {
    enum class Kind { Fill, Stroke };
    Kind kind = Kind::Fill;
    std::vector<Vec2> points;
    Color color;
    float width = 0.0f;   // strokes, and the outline of a fill (0 = none); bone units
    bool closed = false;  // strokes
    Color outlineColor = Color::Black();
};

// What a slot shows: a named group of shapes drawn in its bone's space.
struct Attachment {
    std::string name;
    std::vector<AttachmentShape> shapes;
};

}  // namespace engine
