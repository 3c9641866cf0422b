/*
 * Pins how the list of unlocked skins is kept as a JSON object under DATA_UNLOCK_SKIN. Adding
 * appends without looking for duplicates, a first read stores an empty list, and text of the wrong
 * shape is reported and overwritten with an empty list.
 */
#include <gtest/gtest.h>

#include "DataTestFixture.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"

using engine::PlayerPrefs;

TEST_F(DataTest, RepeatedSkinIsAppendedAgain) {
    DataUnlockNewSkin::AddListSkin(3);
    DataUnlockNewSkin::AddListSkin(3);
    EXPECT_EQ(PlayerPrefs::GetString("DATA_UNLOCK_SKIN"), R"({"listShop":[3,3]})");
    EXPECT_EQ(DataUnlockNewSkin::GetListSkin(), (std::vector<int>{3, 3}));
}

TEST_F(DataTest, FirstUseWritesAnEmptyList) {
    EXPECT_TRUE(DataUnlockNewSkin::GetListSkin().empty());
    EXPECT_EQ(PlayerPrefs::GetString("DATA_UNLOCK_SKIN"), R"({"listShop":[]})");
}

TEST_F(DataTest, StoredListIsReadBack) {
    PlayerPrefs::SetString("DATA_UNLOCK_SKIN", R"({"listShop":[5,9]})");
    // The new id goes behind the stored ones, so 2 ends up after 5 and 9.
    DataUnlockNewSkin::AddListSkin(2);
    EXPECT_EQ(DataUnlockNewSkin::GetListSkin(), (std::vector<int>{5, 9, 2}));
}

TEST_F(DataTest, CorruptListIsReplacedWithAClearError) {
    for (const char* text :
         {R"({"listShop":[5,)", R"({"listShop":"5"})", R"([1,2])", R"({"listShop":[1.5]})"}) {
        SCOPED_TRACE(text);
        // Makes the list be read from the store again, so that this case's text is the one parsed.
        DataUnlockNewSkin::Reload();
        PlayerPrefs::SetString("DATA_UNLOCK_SKIN", text);
        engine::LogCapture log;
        EXPECT_TRUE(DataUnlockNewSkin::GetListSkin().empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DATA_UNLOCK_SKIN"));
        EXPECT_EQ(PlayerPrefs::GetString("DATA_UNLOCK_SKIN"), R"({"listShop":[]})");
    }
}
