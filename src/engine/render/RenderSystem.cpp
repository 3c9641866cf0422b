#include "engine/render/RenderSystem.h"

#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/World.h"

namespace engine {

void RenderSystem::Render() {
    list_.Clear();
    if (!backend_.WantsFrames()) {
        overlay_.Clear();
        return;
    }
    for (const Renderer* renderer : world_.FindObjectsOfType<Renderer>()) {
        renderer->Collect(list_, atlas_);
    }
    for (const DrawCommand& command : overlay_.Commands()) {
        list_.Add(command);
    }
    overlay_.Clear();
    list_.Sort();
    backend_.Render(list_, camera_);
}

}  // namespace engine
