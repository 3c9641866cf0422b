/*
 * Brings physics bodies into contact and checks that DamageReceiver turns the right contacts into
 * a loss. Each test places bodies, advances physics with Steps, then reads three outcomes: the
 * event counters, the reason stored in EventManager, and the flags on the game. Counters and
 * listeners have to be set up before the step that causes the contact.
 */
#include <optional>
#include <string>

#include "core/EventConstants.h"
#include "gameplay/PropsFixture.h"
#include "gameplay/internal/DamageReceiver.h"

namespace {

class DamageReceiverTest : public PropsFixture {
protected:
    // The tag doubles as the object's name.
    engine::GameObject& Character(const std::string& tag, engine::Vec2 at) {
        engine::GameObject& o = Body(tag, tag, at, 0.3f, "Player");
        o.AddComponent<DamageReceiver>();
        return o;
    }
    // Empty when no string is stored under the event's name.
    std::optional<std::string> Reason() const { return EventManager::GetString(EventConstants::CHECK_LOSE); }
};

TEST_F(DamageReceiverTest, CharactersTouchingLoseByCollisionAndBothReceiversRun) {
    // Count hands back a reference, so the same variable shows 0 before the contact and 2 after
    // it.
    int& noMove = Count(EventConstants::NO_MOVE);
    int& checkLose = Count(EventConstants::CHECK_LOSE);
    Character("Men", {-2, 0});
    engine::GameObject& girl = Character("Girl", {2, 0});
    Steps(2);
    EXPECT_EQ(noMove, 0);

    // Moves the girl from 4 units away to 0.3 from the man. Both carry a receiver and each reports
    // the contact, hence two of every event.
    girl.GetTransform().SetPosition({-1.7f, 0});
    Steps(1);

    EXPECT_EQ(noMove, 2);
    EXPECT_EQ(checkLose, 2);
    EXPECT_EQ(Reason(), "collision");
    EXPECT_TRUE(game->isLose);
    EXPECT_TRUE(game->isEndGame);
}

// The reason is on the board before "checkLose" reaches its listeners.
TEST_F(DamageReceiverTest, ReasonIsStoredBeforeCheckLoseIsEmitted) {
    std::string seen;
    EventManager::StartListening(EventConstants::CHECK_LOSE, EventCallback(&seen, [&seen] {
                                     // Reading inside the listener catches the board at the moment
                                     // of the event; a check after Steps would also pass if the
                                     // reason came late.
                                     seen = EventManager::GetString(EventConstants::CHECK_LOSE).value_or("");
                                 }));
    Character("Men", {0, 0});
    Body("Spikes", "Trap", {0.4f, 0});
    Steps(1);
    EXPECT_EQ(seen, "Trap");
}

// The reason is compared only in rows that lose.
struct ContactCase {
    const char* otherTag;
    bool loses;
    const char* reason;
};

class DamageContactTest : public DamageReceiverTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(DamageContactTest, LosesOnlyToCharactersAndTraps) {
    const ContactCase& c = GetParam();
    int& noMove = Count(EventConstants::NO_MOVE);
    Character("Men", {0, 0});
    // The other body has no receiver, even when tagged as a character, so a loss is reported once
    // and not twice.
    Body("Other", c.otherTag, {0.4f, 0});
    Steps(1);
    EXPECT_EQ(game->isLose, c.loses);
    EXPECT_EQ(noMove, c.loses ? 1 : 0);
    if (c.loses) {
        EXPECT_EQ(Reason(), c.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, DamageContactTest,
                         ::testing::Values(ContactCase{"Trap", true, "Trap"},
                                           ContactCase{"Girl", true, "collision"},
                                           ContactCase{"Men", true, "collision"},
                                           ContactCase{"Wood", false, ""}, ContactCase{"Untagged", false, ""},
                                           ContactCase{"Toilet", false, ""}));

// No guard against repeats: each new trap contact runs the sequence again.
TEST_F(DamageReceiverTest, EveryNewTrapContactRepeatsTheSequence) {
    int& checkLose = Count(EventConstants::CHECK_LOSE);
    engine::GameObject& men = Character("Men", {0, 0});
    Body("Trap A", "Trap", {3, 0});
    Body("Trap B", "Trap", {-3, 0});
    // Lands 0.2 from trap A and later 0.2 from trap B. The game is already lost at the second
    // contact, yet the event is emitted again.
    men.GetTransform().SetPosition({2.8f, 0});
    Steps(1);
    men.GetTransform().SetPosition({-2.8f, 0});
    Steps(1);
    EXPECT_EQ(checkLose, 2);
}

}  // namespace
