/*
 * Pins down how listeners are added to and removed from a named event, and what happens when a
 * callback changes the bus while an emission is running. The tests register Journal methods or
 * lambdas, emit, and compare the lines written. Two rules run through them: a callback is
 * identified by its listener, not by the instance passed in, and an emission works on the list as
 * it stood when that emission began. Removal can also go by an id, which is kept per event name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BusTest.h"
#include "Journal.h"
#include "core/EventManager.h"
#include "engine/log/Log.h"

namespace {

using Lines = std::vector<std::string>;

class EventListeningTest : public BusTest {
protected:
    Lines lines_;
    Journal a_{lines_, "a"};
    Journal b_{lines_, "b"};
};

TEST_F(EventListeningTest, CallbacksRunInRegistrationOrder) {
    // Registering b before a tells registration order apart from an order by name or by member
    // declaration.
    EventManager::StartListening("checkWin", EventCallback(&b_, &Journal::A));
    EventManager::StartListening("checkWin", EventCallback(&a_, &Journal::A));
    EventManager::StartListening("checkWin", EventCallback(&a_, &Journal::B));
    EventManager::EmitEvent("checkWin");
    EXPECT_EQ(lines_, (Lines{"b.A", "a.A", "a.B"}));
}

// Registration does not filter duplicates, while removal takes out all matching entries. After a,
// b, a is stopped for a, a single b remains.
TEST_F(EventListeningTest, TwiceRegisteredRunsTwiceAndOneStopRemovesBoth) {
    EventManager::StartListening("noMove", EventCallback(&a_, &Journal::A));
    EventManager::StartListening("noMove", EventCallback(&b_, &Journal::A));
    EventManager::StartListening("noMove", EventCallback(&a_, &Journal::A));
    EventManager::EmitEvent("noMove");
    EXPECT_EQ(lines_, (Lines{"a.A", "b.A", "a.A"}));

    lines_.clear();
    // A freshly made callback for the same method of the same object.
    EventManager::StopListening("noMove", EventCallback(&a_, &Journal::A));
    EventManager::EmitEvent("noMove");
    EXPECT_EQ(lines_, (Lines{"b.A"}));
}

TEST_F(EventListeningTest, StopListeningOnlyTouchesItsOwnName) {
    EventManager::StartListening("endGame", EventCallback(&a_, &Journal::A));
    EventManager::StartListening("noMove", EventCallback(&a_, &Journal::A));
    EventManager::StopListening("endGame", EventCallback(&a_, &Journal::A));
    // Stopping a name that was never registered has to be a harmless no-op.
    EventManager::StopListening("neverRegistered", EventCallback(&a_, &Journal::A));
    EventManager::EmitEvent("endGame");
    EventManager::EmitEvent("noMove");
    EXPECT_EQ(lines_, (Lines{"a.A"}));
}

// EventExists and IsListening report known names, not live callbacks: a name with an empty list
// still counts. Code that needs to know whether somebody will answer can't rely on them.
TEST_F(EventListeningTest, NameKeepsItsListAfterTheLastListenerLeaves) {
    EXPECT_FALSE(EventManager::IsListening());
    EventManager::StartListening("endGame", EventCallback(&a_, &Journal::A));
    EventManager::StopListening("endGame", EventCallback(&a_, &Journal::A));
    EXPECT_TRUE(EventManager::EventExists("endGame"));
    EXPECT_TRUE(EventManager::IsListening());
    EXPECT_FALSE(EventManager::EventExists("noMove"));
}

TEST_F(EventListeningTest, StopAllForgetsListsButKeepsFlagsAndData) {
    EventManager::StartListening("endGame", EventCallback(&a_, &Journal::A));
    EventManager::SetData("checkLose", "Trap");
    EventManager::EmitEvent("endGame", std::any(7));
    lines_.clear();

    EventManager::StopAll();
    EXPECT_FALSE(EventManager::IsListening());
    EXPECT_FALSE(EventManager::EventExists("endGame"));
    // This shows that the flag outlived StopAll, because a name without a flag would read as
    // paused.
    EXPECT_FALSE(EventManager::isPaused("endGame"));
    EXPECT_EQ(EventManager::GetString("checkLose"), "Trap");
    EXPECT_EQ(std::any_cast<int>(EventManager::GetSender("endGame")), 7);
    // The flag still allows the emission, but the list is gone, so nothing is called.
    EventManager::EmitEvent("endGame");
    EXPECT_TRUE(lines_.empty());
}

TEST_F(EventListeningTest, RemovalByIdTouchesOnlyThatRecord) {
    EventManager::StartListening("activeLine", EventCallback(&a_, &Journal::A), "line");
    EventManager::StartListening("activeLine", EventCallback(&b_, &Journal::A), "other");
    // The id belongs to one callback in the list, so b_ under the same event keeps running.
    EventManager::StopListening("activeLine", std::string_view("line"));
    EventManager::EmitEvent("activeLine");
    EXPECT_EQ(lines_, (Lines{"b.A"}));
}

// An id only counts together with its event name. The empty id, an id nobody used and the right id
// under "noMove" all leave the callback in place.
TEST_F(EventListeningTest, RemovalByIdIgnoresEmptyUnknownAndForeignNames) {
    EventManager::StartListening("activeLine", EventCallback(&a_, &Journal::A), "line");
    EventManager::StopListening("activeLine", std::string_view(""));
    EventManager::StopListening("activeLine", std::string_view("unknown"));
    EventManager::StopListening("noMove", std::string_view("line"));
    EventManager::EmitEvent("activeLine");
    EXPECT_EQ(lines_, (Lines{"a.A"}));
}

// Removal takes the callback off the list but keeps the id record. The second round registers the
// same callback under that id, which is no conflict and must not log.
TEST_F(EventListeningTest, IdRecordOutlivesRemovalSoReRegisteringIsSilent) {
    engine::LogCapture log;
    for (int round = 0; round < 2; ++round) {
        EventManager::StartListening("activeLine", EventCallback(&a_, &Journal::A), "line");
        EventManager::StopListening("activeLine", std::string_view("line"));
    }
    EXPECT_TRUE(log.Lines().empty());
}

// Both callbacks join the list, but the id can point to only one of them, the later. Removing by
// id then drops b_, while a_ is no longer reachable through the id.
TEST_F(EventListeningTest, SecondCallbackUnderAnIdTakesOverTheRecord) {
    engine::LogCapture log;
    EventManager::StartListening("activeLine", EventCallback(&a_, &Journal::A), "line");
    EventManager::StartListening("activeLine", EventCallback(&b_, &Journal::A), "line");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Callback ID activeLine_line"));

    EventManager::StopListening("activeLine", std::string_view("line"));
    EventManager::EmitEvent("activeLine");
    EXPECT_EQ(lines_, (Lines{"a.A"}));  // the first stays, removable by callback
}

TEST_F(EventListeningTest, EmptyCallbackIsRefused) {
    engine::LogCapture log;
    EventManager::StartListening("endGame", EventCallback());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "empty callback for event endGame"));
    // The refusal comes before the name is created, so no empty list is left over.
    EXPECT_FALSE(EventManager::EventExists("endGame"));
}

// ---- re-entrancy -----------------------------------------------------------

TEST_F(EventListeningTest, EmissionInsideACallbackRunsBeforeTheNextCallback) {
    // Emission is synchronous and nested: "inner" runs to its end inside the first callback, and
    // only then does the outer list go on to a_.
    int token = 0;
    EventManager::StartListening("outer", EventCallback(&token, [this] {
                                     lines_.push_back("outer.1");
                                     EventManager::EmitEvent("inner");
                                 }));
    EventManager::StartListening("outer", EventCallback(&a_, &Journal::A));
    EventManager::StartListening("inner", EventCallback(&b_, &Journal::B));
    EventManager::EmitEvent("outer");
    EXPECT_EQ(lines_, (Lines{"outer.1", "b.B", "a.A"}));
}

// The first emission still calls a_, although it was just removed, and does not call b_, although
// it was just added. Both changes show in the list the next emission takes.
TEST_F(EventListeningTest, ChangesDuringAnInvocationApplyFromTheNextOne) {
    int token = 0;
    EventManager::StartListening(
        "movePlayer", EventCallback(&token, [this] {
            lines_.push_back("first");
            EventManager::StopListening("movePlayer", EventCallback(&a_, &Journal::A));
            EventManager::StartListening("movePlayer", EventCallback(&b_, &Journal::B));
        }));
    EventManager::StartListening("movePlayer", EventCallback(&a_, &Journal::A));

    EventManager::EmitEvent("movePlayer");
    EXPECT_EQ(lines_, (Lines{"first", "a.A"}));

    lines_.clear();
    // The lambda differs from the registered one, yet the entry is found, because the address of
    // token identifies it. Had it stayed, "first" would appear again and b_ would be added a
    // second time.
    EventManager::StopListening("movePlayer", EventCallback(&token, [] {}));
    EventManager::EmitEvent("movePlayer");
    EXPECT_EQ(lines_, (Lines{"b.B"}));
}

// The first emission reaches a_ even though StopAll has already dropped the list; the second finds
// no list. That gives one a.A from two emissions.
TEST_F(EventListeningTest, StopAllInsideACallbackFinishesTheRunningList) {
    int token = 0;
    EventManager::StartListening("endGame", EventCallback(&token, [] { EventManager::StopAll(); }));
    EventManager::StartListening("endGame", EventCallback(&a_, &Journal::A));
    EventManager::EmitEvent("endGame");
    EventManager::EmitEvent("endGame");
    EXPECT_EQ(lines_, (Lines{"a.A"}));
}

TEST_F(EventListeningTest, ReentrantEmissionOfTheSameNameSeesTheListAtItsStart) {
    int depth = 0;
    EventManager::StartListening("checkWin", EventCallback(&depth, [&] {
                                     lines_.push_back("depth " + std::to_string(depth));
                                     // The post-increment limits the recursion to one level: the
                                     // outer call sees 0 and emits again, the nested call sees 1
                                     // and returns.
                                     if (depth++ == 0) {
                                         EventManager::StartListening("checkWin",
                                                                      EventCallback(&a_, &Journal::A));
                                         EventManager::EmitEvent("checkWin");
                                     }
                                 }));
    EventManager::EmitEvent("checkWin");
    // The nested emission already sees the callback added before it.
    EXPECT_EQ(lines_, (Lines{"depth 0", "depth 1", "a.A"}));
}

}  // namespace
