// Toilets wear the toilet skins stored for the man and the girl, by sprite
// name, whenever "changeToiletSkin" asks them to.

#include <string>

#include "core/EventConstants.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/PropsFixture.h"

namespace {

// One stored choice per gender and what the toilet should look like after the event. Scale and
// sprite are separate columns because a case may change the scale and keep the sprite.
struct SkinCase {
    const char* name;
    const char* prefab;
    const char* menToilet;   // stored for the man ("" = nothing)
    const char* girlToilet;  // stored for the girl
    float scale;             // the toilet's scale afterwards (it starts at 1)
    const char* sprite;      // the sprite afterwards; nullptr = the template's
};

class ToiletSkinTest : public PropsFixture, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(ToiletSkinTest, WearsTheStoredSkinOfItsGender) {
    const SkinCase& c = GetParam();
    engine::GameObject& toilet = Spawn(c.prefab, {0, 0});
    auto* renderer = toilet.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Read before the event, since this is what a nullptr sprite in the case is compared with.
    const std::string templateSprite = renderer->Sprite();
    // A known scale of 1 makes the outcome readable: 0.3 afterwards means a skin was applied, 1
    // means the toilet was left alone.
    toilet.GetTransform().SetLocalScale({1, 1});
    // Both choices are stored before the event goes out, so the toilet has to pick the one for its
    // own gender.
    playerData->SetMenToilet(c.menToilet);
    playerData->SetGirlToilet(c.girlToilet);

    EventManager::EmitEvent(EventConstants::CHANGE_TOILET_SKIN);
    RunFrames(1);

    EXPECT_FLOAT_EQ(toilet.GetTransform().LocalScale().x, c.scale);
    EXPECT_EQ(renderer->Sprite(), c.sprite ? std::string(c.sprite) : templateSprite);
}

// Storing "Toilet3" for the man or "Toilet4" for the girl still shrinks the toilet to 0.3 but
// keeps its sprite. An empty choice, or one stored for the other gender, changes neither, and the
// toilet for anybody ignores both.
INSTANTIATE_TEST_SUITE_P(
    Stored, ToiletSkinTest,
    ::testing::Values(
        SkinCase{"ManChoosesASkin", "Prefabs/ToiletMen", "Toilet_Men_3", "", 0.3f, "Toilet_Men_3"},
        SkinCase{"GirlChoosesASkin", "Prefabs/ToiletGirl", "", "Toilet_Girl_5", 0.3f, "Toilet_Girl_5"},
        SkinCase{"ManTemplateSkinOnlyRescales", "Prefabs/ToiletMen", "Toilet3", "", 0.3f, nullptr},
        SkinCase{"GirlTemplateSkinOnlyRescales", "Prefabs/ToiletGirl", "", "Toilet4", 0.3f, nullptr},
        SkinCase{"NothingStoredLeavesItAlone", "Prefabs/ToiletMen", "", "", 1.0f, nullptr},
        SkinCase{"TheOtherGendersSkinIsNotWorn", "Prefabs/ToiletMen", "", "Toilet_Girl_5", 1.0f, nullptr},
        SkinCase{"AnybodysToiletWearsNone", "Prefabs/ToiletOther", "Toilet_Men_3", "Toilet_Girl_5", 1.0f,
                 nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

class ToiletUnknownSkinTest : public PropsFixture {};

// An unknown name still counts as a choice: the toilet is rescaled to 0.3 and its sprite becomes
// empty instead of staying the template's.
TEST_F(ToiletUnknownSkinTest, ShowsNothingAndIsReportedOnce) {
    engine::GameObject& toilet = Spawn("Prefabs/ToiletMen", {0, 0});
    auto* renderer = toilet.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Opened after the spawn, so the line count below covers the skin change and not the loading
    // of the prefab.
    engine::LogCapture log;
    playerData->SetMenToilet("Toilet_Men_99");
    EventManager::EmitEvent(EventConstants::CHANGE_TOILET_SKIN);
    // Three frames rather than one, so a warning repeated each frame would show up as extra lines.
    RunFrames(3);
    EXPECT_EQ(renderer->Sprite(), "");
    EXPECT_FLOAT_EQ(toilet.GetTransform().LocalScale().x, 0.3f);
    ASSERT_EQ(log.Lines().size(), 1u) << (log.Lines().empty() ? "" : log.Lines().back().text);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Toilet_Men_99\""));
}

}  // namespace
