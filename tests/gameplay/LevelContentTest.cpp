// Every shipped level loads, keeps the level contract and is won by drawing
// its own hint lines the way a player would.

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "gameplay/Base.h"
#include "gameplay/Character.h"
#include "gameplay/HintSolver.h"
#include "gameplay/LevelValidator.h"
#include "gameplay/PropsFixture.h"
#include "level/LevelObj.h"

namespace {

// Runs while the tests are being registered, before a fixture exists, so it reads the disk
// directly and not through the resource store. A file Level/Level_1.json becomes the key
// "Level/Level_1".
std::vector<std::string> ShippedLevels() {
    std::vector<std::string> keys;
    std::filesystem::path root = std::filesystem::path(LOOLINE_CONTENT_DIR) / "Level";
    // The iterator does not descend, so each folder is named; the empty name stands for the root
    // itself. There the subfolders turn up as entries too, but they have no .json extension and
    // are passed over.
    for (const char* folder : {"", "LevelMode", "LevelBonus"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            // Level files only: the folder also holds the judge's list of levels not yet designed.
            if (entry.path().extension() == ".json" && entry.path().stem().string().rfind("Level", 0) == 0) {
                keys.push_back(
                    (std::filesystem::path("Level") / folder / entry.path().stem()).generic_string());
            }
        }
    }
    return keys;
}

class LevelContentTest : public PropsFixture, public ::testing::WithParamInterface<std::string> {
protected:
    // Where each character stands and how far it got, for a level not won.
    static std::string Where(engine::GameObject& level) {
        std::string text;
        for (const engine::Ref<Character>& character : level.GetComponent<LevelObj>()->characterList) {
            engine::Vec2 at = character->GetTransform().Position();
            text += "\n  " + character->Object().Name() + " at (" + std::to_string(at.x) + ", " +
                    std::to_string(at.y) + ") drawn " + std::to_string(character->isDraw) + " connected " +
                    std::to_string(character->isConnected) + " path points " +
                    std::to_string(character->positions.size());
        }
        return text;
    }
};

TEST_P(LevelContentTest, LoadsKeepsTheContractAndIsWonByItsHint) {
    auto loaded = resources.Load(GetParam());
    ASSERT_NE(loaded, nullptr);
    LevelValidator::Result check = LevelValidator::Validate(*loaded);
    // Contract errors are reported one by one without ending the test, so a single run shows them
    // all and still tries to win the level.
    for (const auto& error : check.errors) {
        ADD_FAILURE() << error;
    }
    engine::GameObject& level = loaded->Instantiate(world);
    RunFrames(2);
    auto lines = HintSolver::HintLines(level);
    ASSERT_FALSE(lines.empty()) << "no hint";
    for (const auto& hint : lines) {
        // The loss check follows each line, so the test stops at the first stroke that loses.
        HintSolver::DrawLine(world, level, hint);
        ASSERT_FALSE(game->isLose) << GetParam() << ": lost while drawing";
    }
    // The outcome is read only after 4 s of world time have passed since the last line.
    RunFor(4.0);
    EXPECT_TRUE(game->isWin) << GetParam() << Where(level);
    EXPECT_FALSE(game->isLose) << GetParam()
                               << " lost: " << EventManager::GetString("checkLose").value_or("");
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelContentTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "Level/Level_1" turns into "Level_Level_1". The cast matters
                             // because isalnum is undefined for negative char values.
                             std::string name = info.param;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

}  // namespace
