// Plays 1,000 shipped levels in one process, normal, timed and bonus in
// turn, most won by their hint and every third lost on a trap laid across
// the first hint line, and prints the resident memory at the start and the
// end: a leak or a crash across many level runs shows here, not in a test.
//
//     build/test/fuzz/level_soak [LEVELS]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "LevelWorld.h"
#include "engine/physics/CircleCollider.h"
#include "engine/runtime/Layers.h"
#include "gameplay/HintSolver.h"
#include "level/GameManager.h"

namespace {

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

std::vector<std::string> ShippedLevels() {
    std::vector<std::string> texts;
    const std::filesystem::path root = std::filesystem::path(LOOLINE_CONTENT_DIR) / "Level";
    for (const char* folder : {"", "LevelMode", "LevelBonus"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json")
                continue;
            std::ifstream in(entry.path());
            texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return texts;
}

// A trap halfway along the first hint line: walking it loses the level.
void LayTrap(engine::World& world, const HintSolver::Lines& lines) {
    const auto& line = lines.front();
    engine::GameObject& trap = world.CreateObject("SoakTrap");
    trap.SetTag("Trap");
    trap.GetTransform().SetPosition(line[line.size() / 2]);
    auto& circle = trap.AddComponent<engine::CircleCollider>();
    circle.SetRadius(0.3f);
    circle.SetIsTrigger(true);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 1000;
    const std::vector<std::string> levels = ShippedLevels();
    int won = 0;
    int lost = 0;
    int undecided = 0;
    int refused = 0;
    long start = 0;
    for (int run = 0; run < runs; ++run) {
        fuzz::LevelWorld world;
        engine::GameObject* level = world.Load(levels[static_cast<std::size_t>(run) % levels.size()]);
        if (!level) {
            ++refused;  // a level the loader refuses (the shipped placeholder)
            continue;
        }
        world.World().RunFrames(2);
        const HintSolver::Lines lines = HintSolver::HintLines(*level);
        if (run % 3 == 2 && !lines.empty())
            LayTrap(world.World(), lines);
        HintSolver::Play(world.World(), *level, lines);
        world.World().RunFor(4.0);
        const GameManager* game = GameManager::Instance();
        if (game && game->isWin) {
            ++won;
        } else if (game && game->isLose) {
            ++lost;
        } else {
            ++undecided;
        }
        if (run == 9)
            start = ResidentKilobytes();  // after the caches of the first levels filled
    }
    std::printf(
        "{\"levels\":%d,\"won\":%d,\"lost\":%d,\"undecided\":%d,\"refused\":%d,\"rss_kb_after_10\":%ld,\"rss_"
        "kb_end\":%ld}\n",
        runs, won, lost, undecided, refused, start, ResidentKilobytes());
    return 0;
}
