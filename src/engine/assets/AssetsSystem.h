#pragma once

#include "engine/runtime/WorldSystem.h"

namespace engine {

class ResourceStore;

// Hands finished asset loads back to the main thread at the start of each
// frame of its world. Add one per world: world.AddSystem<AssetsSystem>(store).
class AssetsSystem : public WorldSystem {
public:
    explicit AssetsSystem(ResourceStore& store) : store_(store) {}

    void FrameStart() override;

private:
    ResourceStore& store_;
};

}  // namespace engine
