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
#include "level/LevelObj.h"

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
    // A timed level's runner walks each leg at once; the next leg is drawn
    // from where it stops. Normal characters wait for each other.
    void WaitForLegs(engine::GameObject& level) {
        auto* run = level.GetComponent<LevelObj>();
        if (run->timeLevelMode <= 0.0f) {
            RunFor(1.5);
            return;
        }
        RunFrames(2);
        auto walking = [&] {
            for (const engine::Ref<Character>& character : run->characterList) {
                if (character && character->characterType == CharacterType::Mode && character->isDraw) {
                    return true;
                }
            }
            return false;
        };
        for (int frame = 0; frame < 60 * 10 && walking() && !game->isWin && !game->isLose; ++frame) {
            RunFrames(1);
        }
        RunFrames(12);  // a door opened by the leg shrinks away
    }
    // Where each character stands and how far it got, for a level not won.
    static std::string Where(engine::GameObject& level) {
        std::string text;
        for (const engine::Ref<Character>& character : level.GetComponent<LevelObj>()->characterList) {
            engine::Vec2 at = character->GetTransform().Position();
            text += "\n  " + character->Object().Name() + " at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                    ") drawn " + std::to_string(character->isDraw) + " connected " +
                    std::to_string(character->isConnected) + " path points " +
                    std::to_string(character->positions.size());
        }
        return text;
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
        WaitForLegs(level);
        ASSERT_FALSE(game->isLose) << GetParam() << ": lost while drawing";
    }
    RunFor(4.0);
    EXPECT_TRUE(game->isWin) << GetParam() << Where(level);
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
