// A rock past the tutorials is a tool: the judge plays the hint with the
// rock taken out over the whole release sweep, and a level it still wins
// breaks the rule. Here the rock lies off both lines of a level where
// nothing moves, so the hint wins without it at its one release moment.
// The rock's levels are slow volcanoes in long lanes, whose ground the
// careful baseline must see whole.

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

// A slow volcano at the foot of a lane walled off from side to side at the
// top: its first shot reaches the lane's upper half only after the first
// cycle, yet every later cycle has a shot there.
std::string LevelWithASlowLaneAcross() {
    return R"({"root": {"components": [{"type": "LevelObj", "fields": {
        "characterList": [{"ref": "men"}, {"ref": "girl"}], "timeLevelMode": 0}}], "children": [
        {"id": "lineFalse", "template": "Prefabs/LineFalse", "name": "LineFalse"},
        {"id": "men", "template": "Prefabs/Men", "name": "Men", "position": [-1.5, 1.5]},
        {"id": "girl", "template": "Prefabs/Girl", "name": "Girl", "position": [-1.5, -2]},
        {"id": "tm", "template": "Prefabs/ToiletMen", "position": [1.5, 1.5]},
        {"id": "tg", "template": "Prefabs/ToiletGirl", "position": [1.5, -2]},
        {"id": "top", "template": "Prefabs/Wall", "name": "VolcanoStop", "position": [0, 3.8], "scale": [5.8, 0.3]},
        {"id": "foot", "template": "Prefabs/Wall", "position": [0, -4.6], "scale": [0.8, 0.8]},
        {"id": "volcano", "name": "Volcano", "tag": "Wood", "layer": "Obstacle", "position": [0, -3.9],
         "components": [{"type": "BoxCollider", "fields": {"size": [0.8, 0.8]}},
          {"type": "Volcano", "fields": {"bullet": "Prefabs/Bullet", "bulletSpawnPoint": {"ref": "spawn"},
           "bulletSpeed": 1, "directionType": "Top"}}],
         "children": [{"id": "spawn", "name": "SpawnPoint", "position": [0, 0.7]}]},
        {"id": "hint", "name": "Hint", "components": [{"type": "GameHint", "fields": {"isActiveHint": false}}],
         "children": [
          {"id": "hint0", "components": [{"type": "LineRenderer", "fields": {"positions": [[-1.5, 1.95], [1.5, 1.9]]}}]},
          {"id": "hint1", "components": [{"type": "LineRenderer", "fields": {"positions": [[-1.5, -1.55], [1.5, -1.6]]}}]}]}
    ]}})";
}

TEST_F(RockRuleTest, TheCarefulBaselineKeepsOffTheWholeLaneOfASlowVolcano) {
    WriteLevel("Level/Level_12", LevelWithASlowLaneAcross());
    const nlohmann::json record = Judge("normal:12");
    ASSERT_TRUE(record.contains("baselines")) << record.dump();
    EXPECT_EQ(record["baselines"]["careful"]["result"], "no_path")
        << "the lane's upper half is shot at from the second cycle on: " << record["baselines"].dump();
    EXPECT_EQ(record["baselines"]["walls"]["result"], "drawn") << "only the lane is in the way";
}

}  // namespace
