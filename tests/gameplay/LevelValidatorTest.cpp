// The level validator refuses levels the gameplay code cannot play, naming
// the file and the object at fault.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/Template.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/LevelValidator.h"

namespace {

// Splices the arguments into raw JSON without escaping, so a name, gender or type must hold no
// quotes or backslashes. The trigger circle and the Character component stay the same in every
// case; a timed runner is made by passing "Mode" as the type.
std::string Character(const std::string& name, const std::string& gender,
                      const std::string& type = "Normal") {
    return R"({"name": ")" + name + R"(", "layer": "Player", "components": [{"type": "CircleCollider",
        "fields": {"radius": 0.35, "isTrigger": true}}, {"type": "Character", "fields": {"genderType": ")" +
           gender + R"(", "characterType": ")" + type + R"("}}]})";
}

// With arrival false the children array stays empty, which is still valid JSON, so the level
// parses and the absent trigger is its sole fault.
std::string Toilet(const std::string& name, const std::string& gender, bool arrival = true) {
    // The child keeps the tag "ToiletMen" for every gender. The Playable case has a GIRL toilet
    // with this same child and must pass, so the validator may not tie the tag to the toilet's
    // gender.
    std::string trigger = R"({"name": "Arrival", "tag": "ToiletMen", "components": [{"type": "CircleCollider",
        "fields": {"radius": 1.2, "isTrigger": true}}]})";
    return R"({"name": ")" + name +
           R"(", "tag": "Toilet", "layer": "Toilet", "components": [{"type": "Toilet",
        "fields": {"_genderType": ")" +
           gender + R"("}}, {"type": "BoxCollider", "fields": {"isTrigger": true}}],
        "children": [)" +
           (arrival ? trigger : "") + "]}";
}

// A sign on the toilet layer that is no toilet.
const std::string kSign = R"({"name": "Sign", "layer": "Toilet", "components": [{"type": "BoxCollider"}]})";

// The root gets no name here. The cases expect object paths to begin with the name handed to
// Parse, so the child "Men" is reported as "Level_Broken/Men".
std::string Level(const std::vector<std::string>& children) {
    std::string text = R"({"root": {"components": [{"type": "LevelObj"}], "children": [)";
    for (size_t i = 0; i < children.size(); ++i) {
        // The separator goes before each child but the first, since JSON allows no trailing comma;
        // an empty list gives "children": [].
        text += (i ? ", " : "") + children[i];
    }
    return text + "]}}";
}

struct Case {
    const char* name;
    std::string level;
    std::string object;  // the object named by the one expected error; "" when the level is fine
    // Text the error must contain; not looked at when object is empty.
    const char* reason;
};

class LevelValidatorTest : public GameplayFixture, public ::testing::WithParamInterface<Case> {};

// Parsing and validation are kept apart: a level that does not parse stops the test at once, so
// each fault below comes from a level that is well-formed but unplayable.
TEST_P(LevelValidatorTest, NamesTheFileAndTheObjectOfEveryFault) {
    auto parsed = engine::Template::Parse(GetParam().level, "Level_Broken", GameTestRegistry());
    ASSERT_TRUE(parsed) << parsed.error;
    LevelValidator::Result result = LevelValidator::Validate(*parsed.value);
    // A fine level has to leave here, because the checks below demand exactly one error.
    if (GetParam().object.empty()) {
        EXPECT_TRUE(result.Ok()) << (result.errors.empty() ? "" : result.errors.front());
        return;
    }
    // This has to be an ASSERT, as front() on an empty vector is undefined. Demanding exactly one
    // error also shows that a fault does not set off further reports about the same level.
    ASSERT_EQ(result.errors.size(), 1u) << (result.errors.empty() ? "" : result.errors.back());
    const std::string& error = result.errors.front();
    EXPECT_NE(error.find("<Level_Broken>"), std::string::npos) << error;
    // The closing quote pins the end of the path: a report on "Level_Broken/Men" does not satisfy
    // a case that expects the root, "Level_Broken".
    EXPECT_NE(error.find("object \"" + GetParam().object + "\""), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Each broken level has a single fault. In NoToiletOfHisGender the girl can use TG, so the man
// alone is named; in TwoTimedRunners the first runner is accepted and the later child, Girl, gets
// the blame. The last argument turns each case's name into the test's suffix, so names must be
// unique and made of characters legal in an identifier.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelValidatorTest,
    ::testing::Values(
        Case{"Playable",
             Level({Character("Men", "MEN"), Character("Girl", "GIRL"), Toilet("TM", "MEN"),
                    Toilet("TG", "GIRL")}),
             "", ""},
        Case{"OneToiletForAnybody",
             Level({Character("Men", "MEN"), Character("Girl", "GIRL"), Toilet("TO", "OTHER")}), "", ""},
        Case{"NoCharacters", Level({Toilet("TM", "MEN")}), "Level_Broken", "has no characters"},
        Case{"NoToiletOfHisGender",
             Level({Character("Men", "MEN"), Character("Girl", "GIRL"), Toilet("TG", "GIRL")}),
             "Level_Broken/Men", "no toilet of gender MEN or OTHER"},
        Case{"NoToiletOfHerGender", Level({Character("Girl", "GIRL"), Toilet("TM", "MEN")}),
             "Level_Broken/Girl", "no toilet of gender GIRL or OTHER"},
        Case{"ToiletLayerColliderWithoutToilet", Level({Character("Men", "MEN"), Toilet("TM", "MEN"), kSign}),
             "Level_Broken/Sign", "without a Toilet"},
        Case{"ToiletWithoutArrivalTrigger", Level({Character("Men", "MEN"), Toilet("TM", "MEN", false)}),
             "Level_Broken/TM", "no trigger tagged"},
        Case{"TwoTimedRunners",
             Level({Character("Men", "MEN", "Mode"), Character("Girl", "GIRL", "Mode"),
                    Toilet("TO", "OTHER")}),
             "Level_Broken/Girl", "a second Mode character"}),
    [](const auto& info) { return std::string(info.param.name); });

// This level has two independent faults, a man without a toilet and a sign on the toilet layer, so
// a validator that stopped at the first would fail the second check.
TEST(LevelValidatorLogTest, RefusingLogsEveryFaultAsAnError) {
    auto parsed =
        engine::Template::Parse(Level({Character("Men", "MEN"), kSign}), "Level_Broken", GameTestRegistry());
    ASSERT_TRUE(parsed) << parsed.error;
    // Opened after parsing, so what it captures comes from Refuses.
    engine::LogCapture log;
    EXPECT_TRUE(LevelValidator::Refuses(*parsed.value));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level_Broken/Men\": no toilet of gender MEN"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level_Broken/Sign\": a collider on layer"));
}

// The same broken template is checked under two keys. Under the level key both faults come back in
// one string joined by "; "; under the prefab key the answer is empty, so it is the key that
// decides whether the template is judged as a level.
TEST(LevelValidatorLogTest, TheLoadCheckRefusesBrokenLevelsWithEveryFaultAndLeavesOtherKeysAlone) {
    auto parsed =
        engine::Template::Parse(Level({Character("Men", "MEN"), kSign}), "Level_Broken", GameTestRegistry());
    ASSERT_TRUE(parsed) << parsed.error;
    const std::string refused = LevelValidator::ContentCheck("Level/LevelBonus/LevelBonus_3", *parsed.value);
    EXPECT_NE(refused.find("no toilet of gender MEN"), std::string::npos) << refused;
    EXPECT_NE(refused.find("; "), std::string::npos) << "both faults: " << refused;
    EXPECT_EQ(LevelValidator::ContentCheck("Prefabs/Men", *parsed.value), "");
}

}  // namespace
