// A level drawn by its own hint lines through the real pointer path, then
// run to its end, as --solve does.

#include "FuzzInput.h"
#include "LevelWorld.h"
#include "gameplay/HintSolver.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::LevelWorld::Prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::LevelWorld world;
    engine::GameObject* level = world.Load(fuzz::Text(data, size));
    if (!level)
        return 0;
    world.World().RunFrames(2);
    const HintSolver::Lines lines = HintSolver::HintLines(*level);
    if (!HintSolver::CheckLines(lines).empty())
        return 0;
    for (const auto& line : lines) {
        HintSolver::DrawLine(world.World(), *level, line);
    }
    world.World().RunFor(3.0);
    return 0;
}
