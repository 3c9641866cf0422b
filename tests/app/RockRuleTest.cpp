// A rock past the tutorials is a tool: the judge plays the hint with the
// rock taken out over the whole release sweep, and a level it still wins
// breaks the rule. Here the rock lies off both lines of a level where
// nothing moves, so the hint wins without it at its one release moment.

#include "FixtureContent.h"

namespace {

std::string LevelWithAnIdleRock() {
    return R"({"root": {"components": [{"type": "LevelObj", "fields": {
        "characterList": [{"ref": "men"}, {"ref": "girl"}], "timeLevelMode": 0}}], "children": [
        {"id": "lineFalse", "template": "Prefabs/LineFalse", "name": "LineFalse"},
        {"id": "men", "template": "Prefabs/Men", "name": "Men", "position": [-1.5, -3]},
        {"id": "girl", "template": "Prefabs/Girl", "name": "Girl", "position": [1.5, -3]},
        {"id": "tm", "template": "Prefabs/ToiletMen", "position": [-1.5, 2.5]},
        {"id": "tg", "template": "Prefabs/ToiletGirl", "position": [1.5, 2.5]},
        {"id": "rock", "template": "Prefabs/Rock", "position": [0, -2.5]},
        {"id": "hint", "name": "Hint", "components": [{"type": "GameHint", "fields": {"isActiveHint": false}}],
         "children": [
          {"id": "hint0", "components": [{"type": "LineRenderer", "fields": {"positions": [[-1.5, -2.55], [-1.5, 2.5]]}}]},
          {"id": "hint1", "components": [{"type": "LineRenderer", "fields": {"positions": [[1.5, -2.55], [1.5, 2.5]]}}]}]}
    ]}})";
}

class RockRuleTest : public FixtureContent {};

TEST_F(RockRuleTest, ARockTheHintWinsWithoutIsNotNeededAndTutorialsAreNotAsked) {
    WriteLevel("Level/Level_12", LevelWithAnIdleRock());
    WriteLevel("Level/Level_8", LevelWithAnIdleRock());
    struct Case {
        const char* level;
        bool judged;
    };
    for (const Case& c : std::vector<Case>{{"normal:12", true}, {"normal:8", false}}) {
        const nlohmann::json record = Judge(c.level);
        EXPECT_EQ(record["result"], "Win") << c.level << ": " << record.dump();
        EXPECT_EQ(record.contains("rock"), c.judged) << c.level;
        EXPECT_EQ(Breaks(record, "rock_not_needed"), c.judged) << c.level;
        if (c.judged) {
            EXPECT_EQ(record["rock"]["share_won"], 1.0) << record["rock"].dump();
            EXPECT_EQ(record["rock"]["moments"], 1) << "nothing moves: one release moment";
        }
    }
}

}  // namespace
