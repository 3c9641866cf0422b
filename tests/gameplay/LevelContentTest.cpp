// Every shipped level loads, keeps the level contract and is won by drawing
// its own hint lines the way a player would.

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "gameplay/Base.h"
#include "gameplay/Character.h"
#include "gameplay/GameHint.h"
#include "gameplay/LevelValidator.h"
#include "gameplay/PropsFixture.h"

namespace {

std::vector<std::string> ShippedLevels() {
    std::vector<std::string> keys;
    std::filesystem::path root = std::filesystem::path(LOOLINE_CONTENT_DIR) / "Level";
    for (const char* folder : {"", "LevelMode", "LevelBonus"}) {
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            if (entry.path().extension() == ".json") {
                keys.push_back((std::filesystem::path("Level") / folder / entry.path().stem()).generic_string());
            }
        }
    }
    return keys;
}

class LevelContentTest : public PropsFixture, public ::testing::WithParamInterface<std::string> {
protected:
    // Finger samples along the hint, about 0.25 apart.
    static std::vector<engine::Vec2> Samples(const std::vector<engine::Vec2>& hint) {
        std::vector<engine::Vec2> points;
        for (size_t i = 1; i < hint.size(); ++i) {
            float length = engine::Vec2::Distance(hint[i - 1], hint[i]);
            int parts = std::max(1, static_cast<int>(length / 0.25f));
            for (int k = 1; k <= parts; ++k) {
                points.push_back(engine::Vec2::Lerp(hint[i - 1], hint[i], static_cast<float>(k) / parts));
            }
        }
        return points;
    }
    std::vector<std::vector<engine::Vec2>> HintLines(engine::GameObject& level) {
        std::vector<std::vector<engine::Vec2>> lines;
        auto* hint = level.GetComponentInChildren<GameHint>(true);
        EXPECT_NE(hint, nullptr) << "no hint";
        if (!hint) {
            return lines;
        }
        for (engine::GameObject* child : hint->Object().Children()) {
            if (auto* line = child->GetComponent<engine::LineRenderer>()) {
                std::vector<engine::Vec2> points;
                for (int i = 0; i < line->PositionCount(); ++i) {
                    points.push_back(line->GetTransform().TransformPoint(line->GetPosition(i)));
                }
                lines.push_back(points);
            }
        }
        return lines;
    }
};

TEST_P(LevelContentTest, LoadsKeepsTheContractAndIsWonByItsHint) {
    auto loaded = resources.Load(GetParam());
    ASSERT_NE(loaded, nullptr);
    LevelValidator::Result check = LevelValidator::Validate(*loaded);
    for (const auto& error : check.errors) {
        ADD_FAILURE() << error;
    }
    engine::GameObject& level = loaded->Instantiate(world);
    RunFrames(2);
    auto lines = HintLines(level);
    ASSERT_FALSE(lines.empty());
    for (const auto& hint : lines) {
        Finger().Drag(hint.front(), Samples(hint));
        RunFor(1.5);  // a timed level's leg walks at once
        ASSERT_FALSE(game->isLose) << GetParam() << ": lost while drawing";
    }
    RunFor(4.0);
    EXPECT_TRUE(game->isWin) << GetParam();
    EXPECT_FALSE(game->isLose) << GetParam() << " lost: " << EventManager::GetString("checkLose").value_or("");
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelContentTest, ::testing::ValuesIn(ShippedLevels()), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
});

}  // namespace
