/*
 * Checks emissions that carry a delay. EmitEvent puts the event aside with a due time in whole
 * milliseconds, and DeliverDue later runs those whose time has come by the clock. The tests move
 * that clock by hand through Advance or now_, so nothing waits in real time. Which listeners run
 * is settled at delivery, while pause and sender are dealt with at emission.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "BusTest.h"
#include "Journal.h"
#include "core/EventManager.h"

namespace {

using Lines = std::vector<std::string>;

// lines_ comes first because both journals are built with it. Sharing one list shows the order of
// calls across listeners.
class EventDelayTest : public BusTest {
protected:
    Lines lines_;
    Journal a_{lines_, "a"};
    Journal b_{lines_, "b"};
};

// At 0.999 s nothing runs. At 1.499 s the first delivery runs the event and the second finds
// nothing left.
TEST_F(EventDelayTest, RunsAtTheFirstDeliveryAfterTheDelay) {
    EventManager::StartListening("createLine", EventCallback(&a_, &Journal::A));
    EventManager::EmitEvent("createLine", 1.0f);
    EXPECT_TRUE(lines_.empty());

    Advance(0.999);
    EventManager::DeliverDue();
    EXPECT_TRUE(lines_.empty());

    Advance(0.5);
    EventManager::DeliverDue();
    EventManager::DeliverDue();
    EXPECT_EQ(lines_, (Lines{"a.A"}));  // once
}

TEST_F(EventDelayTest, DueExactlyAtTheMillisecond) {
    EventManager::StartListening("createLine", EventCallback(&a_, &Journal::A));
    // From zero the due time equals the delay, so 0.249 and 0.25 lie right on either side of it.
    now_ = 0.0;
    EventManager::EmitEvent("createLine", 0.25f);
    now_ = 0.249;
    EventManager::DeliverDue();
    EXPECT_TRUE(lines_.empty());
    now_ = 0.25;
    EventManager::DeliverDue();
    EXPECT_EQ(lines_.size(), 1u);
}

// The listener present at emission is gone by 0.5 s and another has joined, so only b runs when
// the second is up.
TEST_F(EventDelayTest, RunsWhatIsOnTheListWhenTheTimeIsUp) {
    EventManager::StartListening("createLine", EventCallback(&a_, &Journal::A));
    EventManager::EmitEvent("createLine", 1.0f);
    EventManager::StopListening("createLine", EventCallback(&a_, &Journal::A));
    Advance(0.5);
    EventManager::StartListening("createLine", EventCallback(&b_, &Journal::B));
    Advance(0.5);
    EventManager::DeliverDue();
    EXPECT_EQ(lines_, (Lines{"b.B"}));
}

TEST_F(EventDelayTest, OnlyListenerRemovedWithinTheDelayRunsNothing) {
    EventManager::StartListening("createLine", EventCallback(&a_, &Journal::A));
    EventManager::EmitEvent("createLine", 1.0f);
    EventManager::StopListening("createLine", EventCallback(&a_, &Journal::A));
    Advance(1.0);
    EventManager::DeliverDue();
    EXPECT_TRUE(lines_.empty());
}

// Unlike removing a single listener, StopAll cuts the waiting emission off from the name: b joins
// before the time is up and still isn't called.
TEST_F(EventDelayTest, StopAllEmptiesTheWaitingListAndLaterListenersAreNotCalled) {
    EventManager::StartListening("createLine", EventCallback(&a_, &Journal::A));
    EventManager::EmitEvent("createLine", 1.0f);
    EventManager::StopAll();
    EventManager::StartListening("createLine", EventCallback(&b_, &Journal::B));
    Advance(1.0);
    EventManager::DeliverDue();
    EXPECT_TRUE(lines_.empty());
}

// Pausing after the emission comes too late to hold it back.
TEST_F(EventDelayTest, PauseIsLookedAtOnlyWhenEmitting) {
    EventManager::StartListening("createLine", EventCallback(&a_, &Journal::A));
    EventManager::EmitEvent("createLine", 1.0f);
    EventManager::PauseListening("createLine");
    Advance(1.0);
    EventManager::DeliverDue();
    EXPECT_EQ(lines_.size(), 1u);
}

// Under one millisecond the delay is cut to 0, so 0.0009 s doesn't wait at all, and neither do
// negative or NaN delays. DeliverDue is never called here, so the line can only come from
// EmitEvent itself.
TEST_F(EventDelayTest, ShortOrNonPositiveDelaysRunInsideTheCall) {
    const float cases[] = {0.0004f, 0.0009f, 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()};
    EventManager::StartListening("createLine", EventCallback(&a_, &Journal::A));
    for (float delay : cases) {
        lines_.clear();
        EventManager::EmitEvent("createLine", delay);
        EXPECT_EQ(lines_.size(), 1u) << "delay " << delay;
    }
}

TEST_F(EventDelayTest, DelayIsCutToWholeMilliseconds) {
    struct Case {
        float delay;
        double notYet;
        double due;
    };
    const Case cases[] = {
        {0.0019f, 0.0009, 0.001},  // 1.9 ms waits 1 ms
        {0.7f, 0.6995, 0.7},       // float arithmetic: 700 ms, not 699
        {1.2345f, 1.2339, 1.234},
    };
    EventManager::StartListening("createLine", EventCallback(&a_, &Journal::A));
    for (const Case& c : cases) {
        lines_.clear();
        // Back to zero, so the times in the row can be used as they stand. The row before has
        // already delivered its event.
        now_ = 0.0;
        EventManager::EmitEvent("createLine", c.delay);
        now_ = c.notYet;
        EventManager::DeliverDue();
        EXPECT_TRUE(lines_.empty()) << "delay " << c.delay;
        now_ = c.due;
        EventManager::DeliverDue();
        EXPECT_EQ(lines_.size(), 1u) << "delay " << c.delay;
    }
}

// Both delays are too long for a 32-bit count of milliseconds and are held at its maximum, about
// 2147483.647 s. Nothing is due at 2147483 s, and both are at 2147484 s.
TEST_F(EventDelayTest, HugeDelayWaitsInsteadOfOverflowing) {
    EventManager::StartListening("createLine", EventCallback(&a_, &Journal::A));
    EventManager::EmitEvent("createLine", std::numeric_limits<float>::infinity());
    EventManager::EmitEvent("createLine", 1e9f);
    Advance(2147483.0);  // just short of 2^31 - 1 ms
    EventManager::DeliverDue();
    EXPECT_TRUE(lines_.empty());
    Advance(1.0);
    EventManager::DeliverDue();
    EXPECT_EQ(lines_.size(), 2u);
}

// One delivery runs all three: "early" first although emitted second, then the two due at 0.5 s in
// the order they were emitted.
TEST_F(EventDelayTest, DeliveredInDueOrderThenEmissionOrder) {
    EventManager::StartListening("late", EventCallback(&a_, &Journal::A));
    EventManager::StartListening("early", EventCallback(&b_, &Journal::B));
    EventManager::StartListening("sameTime", EventCallback(&a_, &Journal::B));
    EventManager::EmitEvent("late", 0.5f);
    EventManager::EmitEvent("early", 0.2f);
    EventManager::EmitEvent("sameTime", 0.5f);
    Advance(1.0);
    EventManager::DeliverDue();
    EXPECT_EQ(lines_, (Lines{"b.B", "a.A", "a.B"}));
}

// "second" is emitted while "first" is being delivered, and its 0.1 s counts from that moment. It
// is therefore due at 0.2 s and must not run in the same delivery.
TEST_F(EventDelayTest, DelayedEmissionFromADeliveredCallbackWaitsForItsOwnTime) {
    int token = 0;
    EventManager::StartListening("first", EventCallback(&token, [this] {
                                     lines_.push_back("first");
                                     EventManager::EmitEvent("second", 0.1f);
                                 }));
    EventManager::StartListening("second", EventCallback(&b_, &Journal::B));
    EventManager::EmitEvent("first", 0.1f);
    Advance(0.1);
    EventManager::DeliverDue();
    EXPECT_EQ(lines_, (Lines{"first"}));
    Advance(0.1);
    EventManager::DeliverDue();
    EXPECT_EQ(lines_, (Lines{"first", "b.B"}));
}

// No delivery happens here, so the sender can be read while the event is still waiting.
TEST_F(EventDelayTest, SenderIsStoredAtEmission) {
    EventManager::StartListening("createLine", EventCallback(&a_, &Journal::A));
    EventManager::EmitEvent("createLine", 1.0f, std::string("drawer"));
    EXPECT_EQ(std::any_cast<std::string>(EventManager::GetSender("createLine")), "drawer");
}

TEST_F(EventDelayTest, DefaultClockIsRealTime) {
    // A null clock brings back the built-in one, so now_ no longer has any effect.
    EventManager::SetRealClock(nullptr);
    EventManager::StartListening("createLine", EventCallback(&a_, &Journal::A));
    EventManager::EmitEvent("createLine", 60.0f);
    EventManager::DeliverDue();  // the real clock has not moved a minute
    EXPECT_TRUE(lines_.empty());
}

}  // namespace
