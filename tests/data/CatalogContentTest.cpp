/*
 * Loads the shipped catalogs, both character skeletons and the sprite atlas, and checks that the
 * names in one resolve in the others. The fixture loads everything anew before each test, and a
 * fatal failure there keeps the test body from running. The tests then read rows through the
 * catalogs' own queries and look the names up in the skeletons and the atlas. Row counts are held
 * against Constants, so content and code have to change together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "data/BuildToiletDataSO.h"
#include "data/Constants.h"
#include "data/DailyRewardSO.h"
#include "data/ShopDataSO.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonJsonLoader.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteAtlas.h"

namespace {

const std::filesystem::path kContent = LOOLINE_CONTENT_DIR;

// The shipped catalogs against the shipped skeletons and sprites.
class CatalogContentTest : public testing::Test {
protected:
    void SetUp() override {
        // The capture spans the three catalog loads; a single line of any level logged during them
        // fails the setup.
        engine::LogCapture log;
        shop = ShopDataSO::LoadFile(kContent / ShopDataSO::kFile);
        daily = DailyRewardSO::LoadFile(kContent / DailyRewardSO::kFile);
        builds = BuildToiletDataSO::LoadFile(kContent / BuildToiletDataSO::kFile);
        // The streamed text is evaluated only when the assertion fails, so Lines()[0] is read only
        // when a line exists.
        ASSERT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
        // Spelling out std::pair on the first element fixes the element type of the list, which
        // lets the second be a plain brace pair.
        for (const auto& [gender, file] :
             {std::pair{ItemGenderType::MEN, "men.json"}, {ItemGenderType::GIRL, "girl.json"}}) {
            auto loaded = engine::SkeletonJsonLoader::LoadFile((kContent / "skeletons" / file).string());
            ASSERT_TRUE(loaded.Ok()) << loaded.error;
            skeletons[gender] = loaded.data;
        }
        ASSERT_TRUE(atlas.LoadDirectory((kContent / "sprites").string()));
    }

    // An unknown skin name gives false, but a gender with no loaded skeleton makes at() throw.
    bool IsSkin(ItemGenderType gender, const std::string& name) const {
        return skeletons.at(gender)->FindSkin(name) != nullptr;
    }

    std::unique_ptr<ShopDataSO> shop;
    std::unique_ptr<DailyRewardSO> daily;
    std::unique_ptr<BuildToiletDataSO> builds;
    // Keyed by gender because a skin counts only if the skeleton of the character that wears it
    // has it.
    std::map<ItemGenderType, std::shared_ptr<const engine::SkeletonData>> skeletons;
    engine::SpriteAtlas atlas;
};

}  // namespace

TEST_F(CatalogContentTest, SkinsAreSkinsOfTheirCharacter) {
    const std::vector<ShopData>* skins = shop->GetDataShop(EquipmentType::SKIN);
    ASSERT_NE(skins, nullptr);
    EXPECT_EQ((*skins)[0].name, "Skin/0_Basic");
    for (const ShopData& skin : *skins) {
        EXPECT_TRUE(IsSkin(skin.genderType, skin.name)) << skin.id << " " << skin.name;
        // A skin may go without a shop picture, but a picture that is named has to exist.
        EXPECT_TRUE(skin.sprite.empty() || atlas.Contains(skin.sprite)) << skin.sprite;
    }
    // Adding or removing an offered skin breaks this until TOTAL_SKIN_SHOP is changed to match.
    EXPECT_EQ(shop->GetDataSkinByUnlockRewardAndCoin(EquipmentType::SKIN)->size(),
              static_cast<std::size_t>(Constants::TOTAL_SKIN_SHOP));
}

TEST_F(CatalogContentTest, ToiletsAreToiletSpritesOfTheirGender) {
    const std::vector<ShopData>* toilets = shop->GetDataShop(EquipmentType::TOILET);
    ASSERT_NE(toilets, nullptr);
    for (const ShopData& toilet : *toilets) {
        const std::string prefix = toilet.genderType == ItemGenderType::MEN ? "Toilet_Men_" : "Toilet_Girl_";
        EXPECT_TRUE(atlas.Contains(toilet.name)) << toilet.name;
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the name begins with the prefix.
        EXPECT_EQ(toilet.name.rfind(prefix, 0), 0u) << toilet.name;
        EXPECT_TRUE(atlas.Contains(toilet.sprite)) << toilet.sprite;
    }
    // Asking with NONE leaves the default toilets out and returns the offers, eight for each
    // gender.
    EXPECT_EQ(shop->GetDataToiletByUnlockRewardMen(EquipmentType::TOILET, UnlockSkinType::NONE)->size(), 8u);
    EXPECT_EQ(shop->GetDataToiletByUnlockRewardGirl(EquipmentType::TOILET, UnlockSkinType::NONE)->size(), 8u);
}

// Every toilet the player can get has a look of its own, unlike the defaults.
TEST_F(CatalogContentTest, EveryToiletForSaleLooksDifferent) {
    const std::vector<ShopData>& toilets = *shop->GetDataShop(EquipmentType::TOILET);
    std::set<std::string> defaults;
    std::set<std::string> forSale;
    // The defaults need a pass of their own, because an offered toilet may stand before them in
    // the list and would be compared with an incomplete set.
    for (const ShopData& toilet : toilets) {
        if (toilet.unlockSkinType == UnlockSkinType::NONE)
            defaults.insert(toilet.sprite);
    }
    for (const ShopData& toilet : toilets) {
        if (toilet.unlockSkinType == UnlockSkinType::NONE)
            continue;
        EXPECT_EQ(toilet.name, toilet.sprite) << toilet.id;
        EXPECT_FALSE(defaults.count(toilet.sprite)) << toilet.id << " wears a default look";
        // insert() reports false for a sprite already in the set, so a shared look is caught at
        // the second toilet that wears it.
        EXPECT_TRUE(forSale.insert(toilet.sprite).second) << toilet.id << " wears another's look";
    }
    EXPECT_EQ(forSale.size(), static_cast<std::size_t>(Constants::TOTAL_TOILET_SHOP));
}

TEST_F(CatalogContentTest, DailySkinDaysNameTheShopSkin) {
    const std::vector<Reward>* days = daily->GetListDailyReward(1);
    ASSERT_NE(days, nullptr);
    ASSERT_EQ(days->size(), 7u);
    const std::vector<ShopData>& skins = *shop->GetDataShop(EquipmentType::SKIN);
    int skinDays = 0;
    for (const Reward& day : *days) {
        EXPECT_TRUE(day.sprite.empty() || atlas.Contains(day.sprite)) << day.sprite;
        if (day.rewardType != RewardType::Skin) {
            continue;
        }
        ++skinDays;
        // Ids count from 1, so id 4 reads skins[3]. The bound is asserted first because operator[]
        // does not check it.
        ASSERT_LE(day.id, static_cast<int>(skins.size()));
        const ShopData& item = skins[static_cast<std::size_t>(day.id - 1)];
        EXPECT_EQ(item.name, day.nameReward);
        EXPECT_EQ(item.genderType, day.genderType);
        EXPECT_TRUE(IsSkin(day.genderType, day.nameReward));
    }
    // Without a single skin day the checks above would all be skipped and the test would pass on
    // nothing.
    EXPECT_GT(skinDays, 0);
}

// The pictures of one toilet's pieces are drawn one over the other at one
// size, so they line up only when they share their bounds.
TEST_F(CatalogContentTest, BuildStagesArePicturesThatStackIntoOneToilet) {
    ASSERT_GE(builds->ListBuildToilet().size(), 2u);
    // Declared outside the toilet loop, so a picture may not be shared between two toilets either.
    std::set<std::string> pictures;
    for (const BuildToilet& toilet : builds->ListBuildToilet()) {
        ASSERT_FALSE(toilet.builds.empty());
        // The first piece sets the frame that the toilet's other pieces are measured against.
        const engine::Rect frame = atlas.Find(toilet.builds.front().sprite).Bounds();
        for (const Build& stage : toilet.builds) {
            ASSERT_TRUE(atlas.Contains(stage.sprite)) << toilet.index << " " << stage.sprite;
            EXPECT_TRUE(pictures.insert(stage.sprite).second) << stage.sprite << " is used twice";
            const engine::Rect bounds = atlas.Find(stage.sprite).Bounds();
            EXPECT_FLOAT_EQ(frame.x, bounds.x) << stage.sprite;
            EXPECT_FLOAT_EQ(frame.y, bounds.y) << stage.sprite;
            EXPECT_FLOAT_EQ(frame.w, bounds.w) << stage.sprite;
            EXPECT_FLOAT_EQ(frame.h, bounds.h) << stage.sprite;
        }
    }
}
