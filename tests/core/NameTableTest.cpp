/*
 * Tests a table from names to values that is searched by name but iterated in insertion order, and
 * whose entries stay at their address while it grows.
 */
#include "core/internal/NameTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NameTableTest, FindsEveryNameThroughGrowthAndKeepsInsertionOrder) {
    NameTable<int> table;
    std::vector<int*> addresses;
    for (int i = 0; i < 300; ++i) {
        auto [entry, added] = table.TryEmplace("event_" + std::to_string(i), i);
        ASSERT_TRUE(added);
        // The address is taken while the table is still small. Comparing it after 300 insertions
        // catches growth that moves entries, which would break callers holding such pointers.
        addresses.push_back(&entry->second);
    }
    for (int i = 0; i < 300; ++i) {
        int* found = table.Find("event_" + std::to_string(i));
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(*found, i);
        EXPECT_EQ(found, addresses[i]) << "entries keep their address";
    }
    int expected = 0;
    for (const auto& [name, value] : table) {
        EXPECT_EQ(value, expected++);
    }
    EXPECT_EQ(table.Find("event_300"), nullptr);
    // The empty string is an ordinary key that was not added, so it must not match an unused slot.
    EXPECT_EQ(table.Find(""), nullptr);
}

TEST(NameTableTest, SecondEmplaceKeepsTheFirstValue) {
    NameTable<int> table;
    table.TryEmplace("checkWin", 1);
    // The value offered for an existing name is dropped, and the returned entry is the stored one.
    auto [entry, added] = table.TryEmplace("checkWin", 2);
    EXPECT_FALSE(added);
    EXPECT_EQ(entry->second, 1);
}

TEST(NameTableTest, ClearForgetsEverything) {
    NameTable<int> table;
    EXPECT_EQ(table.Find("a"), nullptr);
    table.TryEmplace("a", 1);
    table.Clear();
    EXPECT_TRUE(table.Empty());
    EXPECT_EQ(table.Find("a"), nullptr);
    // Added again after the clear, the name takes the new value 2, so no trace of the 1 is left.
    table.TryEmplace("a", 2);
    EXPECT_EQ(*table.Find("a"), 2);
}

}  // namespace
