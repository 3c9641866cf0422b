/*
 * Tests a group that collects event and callback pairs and registers or removes them on the bus in
 * one go. Adding a pair does not register it; StartListening does, and stopping either keeps the
 * pairs or, given a name, forgets them.
 */
#include "core/internal/EventsGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BusTest.h"
#include "Journal.h"
#include "core/EventManager.h"

namespace {

using Lines = std::vector<std::string>;

class EventsGroupTest : public BusTest {
protected:
    void SetUp() override {
        BusTest::SetUp();
        // "endGame" gets two pairs with another event between them, so handling by name has to
        // find pairs that are not adjacent.
        group_.Add("endGame", EventCallback(&a_, &Journal::A));
        group_.Add("noMove", EventCallback(&a_, &Journal::B));
        group_.Add("endGame", EventCallback(&b_, &Journal::A));
    }
    void EmitBoth() {
        EventManager::EmitEvent("endGame");
        EventManager::EmitEvent("noMove");
    }

    Lines lines_;
    Journal a_{lines_, "a"};
    Journal b_{lines_, "b"};
    EventsGroup group_;
};

TEST_F(EventsGroupTest, StartListeningRegistersEveryPair) {
    group_.StartListening();
    EmitBoth();
    // The order follows the emissions: both "endGame" callbacks run before "noMove", although b_
    // was added last.
    EXPECT_EQ(lines_, (Lines{"a.A", "b.A", "a.B"}));
}

TEST_F(EventsGroupTest, StopWithoutNameKeepsThePairsForNextTime) {
    group_.StartListening();
    group_.StopListening();
    EmitBoth();
    EXPECT_TRUE(lines_.empty());
    EXPECT_TRUE(group_.Contains("endGame"));

    group_.StartListening();
    EmitBoth();
    // Three lines, not six: the earlier stop removed the first registration completely.
    EXPECT_EQ(lines_.size(), 3u);
}

TEST_F(EventsGroupTest, StopWithNameDropsOnlyThosePairs) {
    group_.StartListening();
    group_.StopListening("endGame");
    EXPECT_FALSE(group_.Contains("endGame"));
    EXPECT_TRUE(group_.Contains("noMove"));
    EmitBoth();
    EXPECT_EQ(lines_, (Lines{"a.B"}));
}

}  // namespace
