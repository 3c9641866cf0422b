#pragma once

#include <string>
#include <vector>

#include "engine/render/VectorSprite.h"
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
// `picture` holds the same shapes as one sprite, so a posed part is drawn
// like any sprite: one rasterised picture moved by its bone, where the GPU
// path has pictures.
struct Attachment {
    std::string name;
    std::vector<AttachmentShape> shapes;
    VectorSprite picture;

    // Makes `picture` from `shapes`; call once the shapes are all in.
    void BuildPicture();
};

}  // namespace engine
