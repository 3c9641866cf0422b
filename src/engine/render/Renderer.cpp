/*
 * Adds a shape under the renderer's layer and order, places it by its object's world transform,
 * and returns the command for further changes.
 */
#include "engine/render/Renderer.h"

#include "engine/runtime/Transform.h"

namespace engine {

DrawCommand& Renderer::AddPlaced(DrawList& list, DrawShape shape) const {
    DrawCommand& command = list.Add(std::move(shape), sortingLayer_, orderInLayer_);
    const Transform& t = GetTransform();
    command.transform.position = t.Position();
    command.transform.rotation = t.Rotation();
    command.transform.scale = t.LossyScale();
    return command;
}

}  // namespace engine
