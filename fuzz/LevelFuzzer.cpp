// A level as a designer could write it: loaded with its nested prefabs,
// checked against the level contract, instanced and run for a second of game.

#include "FuzzInput.h"
#include "LevelWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::LevelWorld::Prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::LevelWorld world;
    if (world.Load(fuzz::Text(data, size))) {
        world.World().RunFrames(60);
    }
    return 0;
}
