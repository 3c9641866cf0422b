#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

// A headless game world like a level run's, and the level loader of the game
// (template rules, nested prefabs from content/, the level contract), for the
// level and solver harnesses. Builds the shared content once per process, and
// the world only for a level that loads: most fuzzed bytes are refused, and a
// world with its systems costs far more than the refusal.
namespace fuzz {

class LevelWorld {
public:
    LevelWorld();
    ~LevelWorld();

    // Reads the shared content now rather than in the first Load.
    static void Prepare();

    // The level the bytes describe, instanced; null when the loader refuses it.
    engine::GameObject* Load(std::string_view text);
    // The world of the last level that loaded.
    engine::World& World() { return *world_; }

private:
    void BuildWorld();

    struct Devices;
    std::unique_ptr<Devices> devices_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace fuzz
