/*
 * Exercises the catalog queries, the parser and the loader on rows built in memory and on damaged
 * copies of the shipped files. The first tests fill catalogs from Skins() and Toilets() and check
 * which rows a query returns, which buffer it uses and what it logs. CatalogFileTest works on a
 * temporary copy, so a test can overwrite a file and send it through GameCatalogs::LoadAll. The
 * last tests hand text straight to CatalogParser and expect a refusal with a given reason.
 * Messages are matched as substrings, so rewording one means changing it here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DataTestFixture.h"
#include "data/BuildToiletDataSO.h"
#include "data/CatalogParser.h"
#include "data/DailyRewardSO.h"
#include "data/GameCatalogs.h"
#include "data/ShopDataSO.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

// Only the id, the gender and the unlock kind vary between rows; the name follows the id, as in
// Item7. The values are positional, so the order of ShopData's members matters here.
ShopData Item(int id, ItemGenderType gender, UnlockSkinType unlock) {
    return {id, "Item" + std::to_string(id), "", gender, unlock, "100"};
}

// 20 skins: two free defaults, then 18 offers alternating man and girl.
std::vector<ShopData> Skins() {
    std::vector<ShopData> skins = {Item(1, ItemGenderType::MEN, UnlockSkinType::NONE),
                                   Item(2, ItemGenderType::GIRL, UnlockSkinType::NONE)};
    for (int id = 3; id <= 20; ++id) {
        // Odd ids are for the man. The remainder by 4 splits the offers evenly: 4, 5, 8, 9, 12,
        // 13, 16, 17 and 20 are REWARD, the other nine are COIN.
        skins.push_back(Item(id, id % 2 ? ItemGenderType::MEN : ItemGenderType::GIRL,
                             id % 4 < 2 ? UnlockSkinType::REWARD : UnlockSkinType::COIN));
    }
    return skins;
}

// 18 toilets, odd ids for men and even ids for girls, with the two defaults at ids 3 and 4. Of the
// rest, the multiples of 3 (6, 9, 12, 15 and 18) are REWARD and the other eleven are COIN.
std::vector<ShopData> Toilets() {
    std::vector<ShopData> toilets;
    for (int id = 1; id <= 18; ++id) {
        const bool isDefault = id == 3 || id == 4;
        toilets.push_back(Item(
            id, id % 2 ? ItemGenderType::MEN : ItemGenderType::GIRL,
            isDefault ? UnlockSkinType::NONE : (id % 3 ? UnlockSkinType::COIN : UnlockSkinType::REWARD)));
    }
    return toilets;
}

std::vector<int> Ids(const std::vector<ShopData>& items) {
    std::vector<int> ids;
    for (const ShopData& item : items) ids.push_back(item.id);
    return ids;
}

}  // namespace

TEST(ShopCatalogTest, OfferFiltersKeepCatalogOrder) {
    ShopDataSO shop({{EquipmentType::SKIN, Skins()}, {EquipmentType::TOILET, Toilets()}});
    std::vector<ShopData>* offers = shop.GetDataSkinByUnlockRewardAndCoin(EquipmentType::SKIN);
    ASSERT_NE(offers, nullptr);
    // 20 skins less the two NONE defaults leave ids 3 to 20.
    ASSERT_EQ(offers->size(), 18u);
    EXPECT_EQ(offers->front().id, 3);
    EXPECT_EQ(offers->back().id, 20);

    std::vector<ShopData>* girls =
        shop.GetDataToiletByUnlockRewardGirl(EquipmentType::TOILET, UnlockSkinType::COIN);
    ASSERT_NE(girls, nullptr);
    // Among the even ids only 4 is absent, because it is the default. Ids 6, 12 and 18 are REWARD
    // and are still returned.
    EXPECT_EQ(Ids(*girls), (std::vector<int>{2, 6, 8, 10, 12, 14, 16, 18}))
        << "REWARD items pass the COIN query too";

    // This query does keep to the kind it is asked for, unlike the toilet query above.
    std::vector<ShopData>* rewards =
        shop.GetDataSkinByUnlockReward(EquipmentType::SKIN, UnlockSkinType::REWARD);
    ASSERT_NE(rewards, nullptr);
    for (const ShopData& item : *rewards) {
        EXPECT_EQ(item.unlockSkinType, UnlockSkinType::REWARD);
    }
    EXPECT_EQ(rewards->size(), 9u);
}

// A query returns a pointer to a buffer it keeps and refills, so the rows of one call last only
// until the same query is called again. A caller that needs them longer has to copy them.
TEST(ShopCatalogTest, EachQueryRefillsItsOwnBuffer) {
    ShopDataSO shop({{EquipmentType::SKIN, Skins()}, {EquipmentType::TOILET, Toilets()}});
    std::vector<ShopData>* first =
        shop.GetDataToiletByUnlockRewardMen(EquipmentType::TOILET, UnlockSkinType::NONE);
    std::vector<ShopData>* girls =
        shop.GetDataToiletByUnlockRewardGirl(EquipmentType::TOILET, UnlockSkinType::NONE);
    // Asking for skins this time makes the refill visible: id 1 is the man's default and drops
    // out, which leaves the odd ids from 3 to 19.
    std::vector<ShopData>* second =
        shop.GetDataToiletByUnlockRewardMen(EquipmentType::SKIN, UnlockSkinType::NONE);
    EXPECT_EQ(first, second) << "the same buffer comes back";
    EXPECT_NE(first, girls);
    EXPECT_EQ(Ids(*second), (std::vector<int>{3, 5, 7, 9, 11, 13, 15, 17, 19}))
        << "the second call's content";
    EXPECT_EQ(girls->size(), 8u) << "another query's buffer is untouched";
}

// With no SKIN list both queries return null, but only GetDataShop logs an error. Callers of the
// offer query get no hint beyond the null pointer.
TEST(ShopCatalogTest, MissingTypeIsReportedByGetDataShopOnly) {
    ShopDataSO shop({{EquipmentType::TOILET, Toilets()}});
    engine::LogCapture log;
    EXPECT_EQ(shop.GetDataShop(EquipmentType::SKIN), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Value of type SKIN has not been assigned to ShopDataSO"));
    // The line logged by GetDataShop has to go first, or the check for an empty log below would
    // fail.
    log.Clear();
    EXPECT_EQ(shop.GetDataSkinByUnlockRewardAndCoin(EquipmentType::SKIN), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_NE(shop.GetDataShop(EquipmentType::TOILET), nullptr);
}

TEST_F(DataTest, BuildStagesAreStoredPerToiletAndStage) {
    // The first two arguments appear in the key in reverse order: Unlock(3, 2, 3) writes the value
    // 3 under BuildToilet_2_3. IsUnlocked takes them in the same order as Unlock and returns the
    // stored number, so swapping them reads another key and gives 0.
    BuildToiletDataSO::Unlock(3, 2, 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BuildToilet_2_3", 0), 3);
    EXPECT_EQ(BuildToiletDataSO::IsUnlocked(3, 2), 3);
    EXPECT_EQ(BuildToiletDataSO::IsUnlocked(2, 3), 0);
}

TEST(BuildCatalogTest, LookupsTakeTheFirstMatchAndReportMisses) {
    // Index 5 occurs twice. The lookup has to return the first entry, with two stages, and not the
    // later one with a single stage.
    BuildToiletDataSO builds({{2, {{10, "A"}}}, {5, {{10, "B"}, {20, "C"}}}, {5, {{0, "D"}}}});
    ASSERT_NE(builds.GetBuild(5), nullptr);
    EXPECT_EQ(builds.GetBuild(5)->size(), 2u);
    engine::LogCapture log;
    EXPECT_EQ(builds.GetBuild(9), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Build toilet 9"));
}

TEST(DailyRewardCatalogTest, DayLookupAndItsErrors) {
    // Sets are found by their index, here 1, while days are counted from 0, so (1, 1) is the
    // second reward, the skin.
    DailyRewardSO daily({{1,
                          {{50, RewardType::Coin, ItemGenderType::MEN, 0, "", ""},
                           {0, RewardType::Skin, ItemGenderType::GIRL, 4, "Skin/1_Girl", ""}}}});
    ASSERT_NE(daily.GetDailyReward(1, 1), nullptr);
    EXPECT_EQ(daily.GetDailyReward(1, 1)->nameReward, "Skin/1_Girl");
    engine::LogCapture log;
    EXPECT_EQ(daily.GetDailyReward(1, 2), nullptr);
    EXPECT_EQ(daily.GetDailyReward(1, -1), nullptr);
    EXPECT_EQ(daily.GetDailyReward(2, 0), nullptr);
    // The message carries the day that was asked for, and the lookup of day -1 must not add to
    // this count.
    EXPECT_EQ(log.Count("Daily reward set 1 has no day 2"), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Daily reward set 2 is not in the catalog"));
}

// ---- refused files ---------------------------------------------------------------

class CatalogFileTest : public testing::Test {
protected:
    // The directory bears the name of the running test, so different tests of this fixture do not
    // touch each other's files. Whatever an interrupted run left there is deleted before the
    // shipped files are copied in.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("looline_catalogs_" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "catalogs");
        for (const char* name : {"shop.json", "daily_reward.json", "build_toilet.json"}) {
            std::filesystem::copy_file(std::filesystem::path(LOOLINE_CONTENT_DIR) / "catalogs" / name,
                                       dir / "catalogs" / name);
        }
    }
    // GameCatalogs is reached through static calls and outlives the fixture, so it is cleared here
    // to keep one test's catalogs from showing up in the next.
    void TearDown() override {
        GameCatalogs::Clear();
        std::filesystem::remove_all(dir);
    }
    // Opening the stream truncates the old file, and the temporary closes at the end of the
    // statement, so the whole text is written before the loader opens it.
    void Write(const char* name, const std::string& text) { std::ofstream(dir / "catalogs" / name) << text; }
    std::string Read(const char* name) {
        std::ifstream in(dir / "catalogs" / name);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path dir;
};

// The counterpart to the refusals below: unchanged copies load without a log line, so a failure
// there comes from the damage done to the file.
TEST_F(CatalogFileTest, ShippedCatalogsLoad) {
    engine::LogCapture log;
    EXPECT_TRUE(GameCatalogs::LoadAll(dir));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(GameCatalogs::DailyReward().ListReward().size(), 1u);
}

// Each case damages shop.json alone and then loads all the catalogs. The load has to return false
// and log exactly one line with the full path and the reason, while the shop ends up empty and the
// daily rewards still load.
TEST_F(CatalogFileTest, BrokenFileGivesAnEmptyCatalogAndNamesTheFile) {
    // Read before the loop, because the first case deletes the file. Half of this text serves as
    // the truncated case.
    const std::string shop = Read("shop.json");
    const struct {
        const char* what;
        std::string text;  // empty: the file is removed
        // Part of the expected message. Where a field is at fault it begins with the JSON path, in
        // which list positions count from 0.
        const char* reason;
    } cases[] = {
        {"missing", "", "cannot open the file"},
        {"truncated", shop.substr(0, shop.size() / 2), "not valid JSON"},
        {"empty list", R"({"shopData": {"SKIN": [], "TOILET": []}})",
         "/shopData/SKIN: needs the man's default skin"},
        {"mistyped id", R"({"shopData": {"SKIN": [{"id": "1"}]}})",
         "/shopData/SKIN/0/id: expected a whole number"},
        {"unknown field", R"({"shopData": {"SKIN": [], "TOILETS": []}})", "/shopData/TOILETS: unknown field"},
        {"bad gender",
         R"({"shopData": {"SKIN": [{"id": 1, "name": "a", "genderType": "BOY", "unlockSkinType": "NONE"}], "TOILET": []}})",
         "/shopData/SKIN/0/genderType: \"BOY\" is not one of MEN, GIRL"},
        {"bad price",
         R"({"shopData": {"SKIN": [{"id": 1, "name": "a", "genderType": "MEN", "unlockSkinType": "COIN", "numberUnlockCoin": "-5"}], "TOILET": []}})",
         "/shopData/SKIN/0/numberUnlockCoin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.text.empty()) {
            std::filesystem::remove(dir / "catalogs" / "shop.json");
        } else {
            Write("shop.json", c.text);
        }
        // A new capture for each case keeps lines of earlier cases out of the count below.
        engine::LogCapture log;
        EXPECT_FALSE(GameCatalogs::LoadAll(dir));
        // Fatal on a mismatch, since the next line reads the first entry.
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0].text;
        EXPECT_NE(line.find((dir / "catalogs" / "shop.json").string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_TRUE(GameCatalogs::Shop().Empty());
        // An empty catalog can still be queried; it answers with null, just as for a missing type.
        EXPECT_EQ(GameCatalogs::Shop().GetDataSkinByUnlockRewardAndCoin(EquipmentType::SKIN), nullptr);
        EXPECT_EQ(GameCatalogs::DailyReward().ListReward().size(), 1u) << "the other catalogs still load";
    }
}

// Well-formed JSON is not enough for ParseShop: it also checks the number, order, ids and defaults
// of the rows. The untouched lists have to pass first, which shows that each later refusal comes
// from the one change made to them.
TEST(CatalogInvariantTest, ShopBreakingTheScreensContractIsRefused) {
    // Writes rows as the JSON that ParseShop reads. Every kind other than NONE is written as COIN,
    // so the REWARD rows of Skins() and Toilets() turn into COIN rows here. Names go in unescaped,
    // which is enough for ItemN.
    auto shopText = [](const std::vector<ShopData>& skins, const std::vector<ShopData>& toilets) {
        auto list = [](const std::vector<ShopData>& items) {
            std::string text = "[";
            for (const ShopData& i : items) {
                // A text longer than the opening bracket already holds a row, so the comma goes
                // before every row but the first. The std::string is needed because two character
                // pointers cannot be added.
                text += (text.size() > 1 ? "," : "") + std::string("{\"id\":") + std::to_string(i.id) +
                        ",\"name\":\"" + i.name + "\",\"genderType\":\"" +
                        (i.genderType == ItemGenderType::MEN ? "MEN" : "GIRL") + "\",\"unlockSkinType\":\"" +
                        (i.unlockSkinType == UnlockSkinType::NONE ? "NONE" : "COIN") +
                        "\",\"numberUnlockCoin\":\"100\"}";
            }
            return text + "]";
        };
        return "{\"shopData\":{\"SKIN\":" + list(skins) + ",\"TOILET\":" + list(toilets) + "}}";
    };
    std::string error;
    ASSERT_TRUE(CatalogParser::ParseShop(shopText(Skins(), Toilets()), "shop.json", error)) << error;

    auto swapped = Skins();
    // Positions 4 and 5 hold ids 5 and 6, a man and a girl. After the swap position 4 is a girl
    // right behind the girl at position 3, so the error is reported there.
    std::swap(swapped[4].genderType, swapped[5].genderType);
    auto shortList = Skins();
    // Drops id 20, which leaves the two defaults and 17 offers.
    shortList.pop_back();
    auto renumbered = Toilets();
    // An id has to equal its position plus one, so position 6 must hold 7. Rows can then be
    // reached by id - 1, as the daily rewards do with skins.
    renumbered[6].id = 9;
    auto paidDefault = Toilets();
    // Position 2 is id 3, the man's default toilet, which has to stay NONE.
    paidDefault[2].unlockSkinType = UnlockSkinType::COIN;
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"offers do not alternate", shopText(swapped, Toilets()),
         "/shopData/SKIN/4/genderType: unlockable skins must alternate"},
        {"17 offers", shopText(shortList, Toilets()), "expected 18 unlockable skins, found 17"},
        {"id off its position", shopText(Skins(), renumbered), "/shopData/TOILET/6/id: expected 7"},
        {"default toilet for sale", shopText(Skins(), paidDefault),
         "/shopData/TOILET/2: must be the man's default toilet"},
    };
    for (const auto& c : cases) {
        error.clear();
        EXPECT_FALSE(CatalogParser::ParseShop(c.text, "shop.json", error)) << c.what;
        EXPECT_NE(error.find(std::string("shop.json: ")), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// Runs the daily reward and build toilet parsers over one table of bad texts. The refusals cover
// both misspelled values and rules across rows, such as seven days to a set and no index used
// twice.
TEST(CatalogInvariantTest, DailyAndBuildCatalogsAreChecked) {
    // The adjacent literals join into one text: a set with six valid Coin days, so that only the
    // number of days is wrong.
    const std::string sixDays =
        R"({"listReward":[{"index":1,"rewards":[{"cost":1,"rewardType":"Coin"},{"cost":1,"rewardType":"Coin"},)"
        R"({"cost":1,"rewardType":"Coin"},{"cost":1,"rewardType":"Coin"},{"cost":1,"rewardType":"Coin"},)"
        R"({"cost":1,"rewardType":"Coin"}]}]})";
    const struct {
        // Picks the parser: true for daily rewards, false for build toilets.
        bool daily;
        std::string text;
        const char* reason;
    } cases[] = {
        {true, sixDays, "/listReward: set 1 must hold 7 days, found 6"},
        {true, R"({"listReward":[{"index":2,"rewards":[]}]})", "no set with index 1"},
        {true, R"({"listReward":[{"index":1,"rewards":[{"cost":1,"rewardType":"Skin"}]}]})",
         "/listReward/0/rewards/0: a Skin day needs"},
        {true, R"({"listReward":[{"index":1,"rewards":[{"cost":1,"rewardType":"Coins"}]}]})",
         "/listReward/0/rewards/0/rewardType: \"Coins\" is not one of Coin, Skin, Gift"},
        {false, R"({"listbuildToilet":[{"index":1,"builds":[]}]})",
         "/listbuildToilet/0/builds: needs at least one stage"},
        {false,
         R"({"listbuildToilet":[{"index":1,"builds":[{"sprite":"A"}]},{"index":1,"builds":[{"sprite":"B"}]}]})",
         "/listbuildToilet/1/index: index 1 is used twice"},
        {false, R"({"listbuildToilet":[{"index":1,"builds":[{"cost":5}]}]})",
         "/listbuildToilet/0/builds/0/sprite: missing"},
    };
    for (const auto& c : cases) {
        std::string error;
        // has_value() brings the two parse results to one type, which the conditional expression
        // needs.
        const bool parsed = c.daily
                                ? CatalogParser::ParseDailyReward(c.text, "catalog.json", error).has_value()
                                : CatalogParser::ParseBuildToilet(c.text, "catalog.json", error).has_value();
        EXPECT_FALSE(parsed) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}
