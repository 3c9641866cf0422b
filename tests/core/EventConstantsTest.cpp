/*
 * Guards the event name strings: no two may be equal or empty, and the irregular spellings are
 * pinned letter by letter so that tidying one up fails here.
 */
#include "core/EventConstants.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace {

// A set keeps one copy of equal strings, so a single repeated name makes it one smaller than All.
TEST(EventConstantsTest, EveryNameIsDistinct) {
    std::set<std::string_view> names(EventConstants::All.begin(), EventConstants::All.end());
    EXPECT_EQ(names.size(), EventConstants::All.size());
    EXPECT_EQ(names.count(""), 0u);
}

TEST(EventConstantsTest, NamesThatBreakTheCamelCaseRule) {
    EXPECT_EQ(EventConstants::MOUSE_UP_LINE, "mouseUpline");
    EXPECT_EQ(EventConstants::ACTIVE_HINT, "activehint");
    EXPECT_EQ(EventConstants::REMOVE_LINE_ACTIVE, "removelineActive");
    EXPECT_EQ(EventConstants::UPDATE_VOL_MUSIC, "updateVolMusicSetting");
    EXPECT_EQ(EventConstants::ACTIVE_TOILET_SKIN_SHOP1, "activeToiletSkin1");
    EXPECT_EQ(EventConstants::CHECK_COLLISION_EXIT_WOOD, "check_collision_exit_wood");
    EXPECT_EQ(EventConstants::ADD_POINT_LINE, "add_point_line");
    EXPECT_EQ(EventConstants::REVIVE_PLAYER, "revive_player");
    EXPECT_EQ(EventConstants::CHANGE_SKIN_CHARACTER, "CHANGE_SKIN_CHARACTER");
}

}  // namespace
