/*
 * Covers the pause flag that an emission consults before it does anything else for a name. A flag
 * comes into being with the first listener, and a name without one reads as paused. Emissions to a
 * paused name are dropped rather than held back, and the flag outlives the listener lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BusTest.h"
#include "Journal.h"
#include "core/EventManager.h"

namespace {

using Lines = std::vector<std::string>;

class EventPauseTest : public BusTest {
protected:
    void Listen(std::string_view name) {
        EventManager::StartListening(name, EventCallback(&a_, &Journal::A));
    }

    Lines lines_;
    Journal a_{lines_, "a"};
};

TEST_F(EventPauseTest, NameWithoutListenerCountsAsPausedAndStoresNoSender) {
    EXPECT_TRUE(EventManager::isPaused("checkLose"));
    // Neither the immediate nor the delayed form stores its sender, so the check comes before
    // both.
    EventManager::EmitEvent("checkLose", std::any(1));
    EventManager::EmitEvent("checkLose", 0.5f, std::any(2));
    EXPECT_FALSE(EventManager::GetSender("checkLose").has_value());
}

// Pausing does not create a flag, so the requests here are lost and the first listener starts
// unpaused.
TEST_F(EventPauseTest, PausingANameBeforeItsFirstListenerHasNoEffect) {
    EventManager::PauseListening("checkLose");
    EventManager::SetPaused("checkLose", true);
    Listen("checkLose");
    EXPECT_FALSE(EventManager::isPaused("checkLose"));
    EventManager::EmitEvent("checkLose");
    EXPECT_EQ(lines_.size(), 1u);
}

TEST_F(EventPauseTest, PausedNameLosesEveryKindOfEmission) {
    Listen("createLine");
    EventManager::PauseListening("createLine");
    EventManager::EmitEvent("createLine");
    EventManager::EmitEvent("createLine", std::any(3));
    EventManager::EmitEvent("createLine", 1.0f);
    EventManager::EmitEvent("createLine", 0.0f, std::any(4));
    EventManager::EmitEventData("createLine", 5);
    EXPECT_FALSE(EventManager::GetSender("createLine").has_value());
    EXPECT_EQ(EventManager::GetInt("createLine"), 5);  // the data is stored all the same

    EventManager::RestartListening("createLine");
    // Moves well past the 1.0 delay used above, so a delayed emission that had been queued would
    // show up now.
    Advance(2.0);
    EventManager::DeliverDue();
    EXPECT_TRUE(lines_.empty());  // lost, not queued

    EventManager::EmitEvent("createLine");
    EXPECT_EQ(lines_.size(), 1u);
}

TEST_F(EventPauseTest, PauseAllAndRestartAllCoverEveryRegisteredName) {
    Listen("endGame");
    Listen("noMove");
    EventManager::PauseListening();
    EXPECT_TRUE(EventManager::isPaused("endGame"));
    EXPECT_TRUE(EventManager::isPaused("noMove"));
    EventManager::RestartListening();
    EXPECT_FALSE(EventManager::isPaused("endGame"));
    EXPECT_FALSE(EventManager::isPaused("noMove"));
    EXPECT_TRUE(EventManager::isPaused("neverRegistered"));  // no flag was added
}

TEST_F(EventPauseTest, OnePausedNameLeavesTheOthersAlone) {
    Listen("endGame");
    Listen("noMove");
    EventManager::SetPaused("endGame", true);
    EventManager::EmitEvent("endGame");
    EventManager::EmitEvent("noMove");
    EXPECT_EQ(lines_.size(), 1u);
}

// Unlike a pause made before any listener existed, this one finds a flag to set. StopAll keeps it,
// and registering again does not reset it.
TEST_F(EventPauseTest, PauseFlagSurvivesStopAllAndHoldsForTheNextListener) {
    Listen("endGame");
    EventManager::PauseListening("endGame");
    EventManager::StopAll();
    Listen("endGame");
    EXPECT_TRUE(EventManager::isPaused("endGame"));
    EventManager::EmitEvent("endGame");
    EXPECT_TRUE(lines_.empty());
}

}  // namespace
