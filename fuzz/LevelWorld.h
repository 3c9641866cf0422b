#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

// A headless game world like a level run's, and the level loader of the game
// (template rules, nested prefabs from content/, the level contract), for the
// level and solver harnesses. Builds the shared content once per process.
namespace fuzz {

class LevelWorld {
public:
    LevelWorld();
    ~LevelWorld();

    // The level the bytes describe, instanced; null when the loader refuses it.
    engine::GameObject* Load(std::string_view text);
    engine::World& World() { return *world_; }

private:
    struct Devices;
    std::unique_ptr<Devices> devices_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace fuzz
