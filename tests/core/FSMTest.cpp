/*
 * Tests the state machine through actions that write each hook call into a shared list of lines.
 * The machine creates its states, a state holds pointers to actions owned by the fixture, and
 * transitions map an event id to a target state. Start enters a state, SendEvent or ChangeToState
 * exits the old one and enters the next, and the update calls go to the current state's actions.
 * Much of the detail lies in changes made from inside a hook and in misuse, which is logged and
 * leaves the machine as it was.
 */
#include "core/FSM.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/FSMAction.h"
#include "core/FSMState.h"
#include "engine/log/Log.h"

namespace {

using Lines = std::vector<std::string>;
using engine::LogLevel;

// Writes "<name>.<hook>" for every hook; onEnter runs after the note.
class NoteAction : public FSMAction {
public:
    NoteAction(FSMState* owner, Lines& lines, std::string name)
        : FSMAction(owner), lines_(lines), name_(std::move(name)) {}

    void OnEnter() override {
        Note("enter");
        if (onEnter) {
            onEnter();
        }
    }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnExit() override { Note("exit"); }

    // Lets a test change the machine in the middle of an enter pass; when empty, it is skipped.
    std::function<void()> onEnter;

private:
    void Note(const char* hook) { lines_.push_back(name_ + "." + hook); }

    Lines& lines_;
    std::string name_;
};

class FSMTest : public ::testing::Test {
protected:
    // The states get ids 0, 1 and 2. fsm_ has to be declared before the three pointers, because
    // members are initialised in declaration order and AddState needs a finished machine.
    FSMTest() : lobby_(fsm_.AddState(0)), game_(fsm_.AddState(1)), end_(fsm_.AddState(2)) {}

    // The fixture owns the action and the state receives a bare pointer. Holding actions by
    // unique_ptr keeps those pointers and the returned reference valid when the vector grows.
    NoteAction& Action(FSMState* state, const std::string& name) {
        actions_.push_back(std::make_unique<NoteAction>(state, lines_, name));
        state->AddAction(actions_.back().get());
        return *actions_.back();
    }

    Lines lines_;
    FSM fsm_{"Test FSM"};
    FSMState* lobby_;
    FSMState* game_;
    FSMState* end_;
    std::vector<std::unique_ptr<NoteAction>> actions_;
};

TEST_F(FSMTest, DuplicateStateIsRefusedAndTheFirstStays) {
    Action(lobby_, "lobby");
    engine::LogCapture log;
    // The refused call returns null, so a caller can't use its result unchecked. The first state
    // keeps its action, as the start below shows.
    EXPECT_EQ(fsm_.AddState(0), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The FSM already contains: 0"));
    fsm_.Start(0);
    EXPECT_EQ(lines_, (Lines{"lobby.enter"}));
}

// A failed Start neither resets the machine nor exits the running state.
TEST_F(FSMTest, StartWithUnknownIdLeavesTheStateAlone) {
    fsm_.Start(1);
    engine::LogCapture log;
    fsm_.Start(7);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The FSM doesn't contain: 7"));
    EXPECT_EQ(fsm_.GetCurrentState(), 1);
}

TEST_F(FSMTest, BeforeStartNothingRuns) {
    Action(lobby_, "lobby");
    fsm_.Update();
    fsm_.LateUpdate();
    fsm_.FixedUpdate();
    EXPECT_TRUE(lines_.empty());
    EXPECT_EQ(fsm_.GetCurrentState(), FSM::NoState);
    // With no current state there is nothing to look transitions up in, so the answer is null.
    EXPECT_EQ(fsm_.ResolveTransition(0), nullptr);
}

TEST_F(FSMTest, ChangingStateExitsTheOldAndEntersTheNew) {
    Action(lobby_, "lobby");
    Action(game_, "game");
    fsm_.Start(0);
    fsm_.ChangeToState(game_);
    fsm_.Update();
    fsm_.LateUpdate();
    fsm_.FixedUpdate();
    EXPECT_EQ(lines_,
              (Lines{"lobby.enter", "lobby.exit", "game.enter", "game.update", "game.late", "game.fixed"}));
    EXPECT_EQ(fsm_.GetCurrentState(), 1);
}

// Changing to the same state is a real restart, not a shortcut: the action is exited and entered
// again.
TEST_F(FSMTest, ChangingToTheCurrentStateRunsExitThenEnter) {
    Action(game_, "game");
    fsm_.Start(1);
    lines_.clear();
    fsm_.ChangeToState(game_);
    EXPECT_EQ(lines_, (Lines{"game.exit", "game.enter"}));
}

// lobby2 is exited without ever having been entered, because the first action left the state
// during the enter pass. An action's OnExit therefore can't assume that its OnEnter ran.
TEST_F(FSMTest, HookThatChangesStateSkipsTheRestOfItsPass) {
    NoteAction& first = Action(lobby_, "lobby1");
    Action(lobby_, "lobby2");
    Action(game_, "game");
    first.onEnter = [this] { fsm_.ChangeToState(game_); };
    fsm_.Start(0);
    // The nested change runs in full before the outer pass stops; the exit
    // pass of the lobby reaches both of its actions.
    EXPECT_EQ(lines_, (Lines{"lobby1.enter", "lobby1.exit", "lobby2.exit", "game.enter"}));
    EXPECT_EQ(fsm_.GetCurrentState(), 1);
}

// The pass must look at the list's current length on each step. With a count taken up front,
// "late" would be in the state without having been entered.
TEST_F(FSMTest, ActionsAppendedDuringAPassAreReached) {
    NoteAction& first = Action(lobby_, "first");
    first.onEnter = [this] { Action(lobby_, "late"); };
    fsm_.Start(0);
    EXPECT_EQ(lines_, (Lines{"first.enter", "late.enter"}));
}

TEST_F(FSMTest, EventsFollowTransitions) {
    lobby_->AddTransition(10, game_);
    game_->AddTransition(20, end_);
    Action(end_, "end");
    fsm_.Start(0);
    EXPECT_EQ(fsm_.ResolveTransition(10), game_);
    // Event 10 is sent through the state and 20 through the machine; both lead to the same
    // transition logic, taking 0 to 1 and then 1 to 2.
    lobby_->SendEvent(10);
    fsm_.SendEvent(20);
    EXPECT_EQ(fsm_.GetCurrentState(), 2);
    EXPECT_EQ(lines_, (Lines{"end.enter"}));
}

TEST_F(FSMTest, EventWithoutTransitionIsLoggedAndIgnored) {
    fsm_.Start(1);
    engine::LogCapture log;
    fsm_.SendEvent(5);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "The current state 1 of FSM Test FSM has no transition for event 5"));
    EXPECT_EQ(fsm_.GetCurrentState(), 1);
}

// Before the start there is no state id to report, so this case has its own message.
TEST_F(FSMTest, EventBeforeStartIsLoggedAndIgnored) {
    engine::LogCapture log;
    fsm_.SendEvent(5);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "The FSM Test FSM has not been started; event 5 was ignored"));
    EXPECT_EQ(fsm_.GetCurrentState(), FSM::NoState);
}

// A second target for the same event is logged as an error, not a warning, and does not overwrite
// the first.
TEST_F(FSMTest, DuplicateTransitionKeepsTheFirst) {
    lobby_->AddTransition(3, game_);
    engine::LogCapture log;
    lobby_->AddTransition(3, end_);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "state 0 already contains transition for 3"));
    EXPECT_EQ(lobby_->GetTransition(3), game_);
    EXPECT_EQ(lobby_->GetTransition(4), nullptr);
}

TEST_F(FSMTest, DuplicateActionIsRefused) {
    NoteAction& action = Action(lobby_, "lobby");
    engine::LogCapture log;
    lobby_->AddAction(&action);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "This state already contains " + action.ToString()));
    EXPECT_NE(action.ToString().find("NoteAction"), std::string::npos);
    EXPECT_EQ(lobby_->GetActions().size(), 1u);
}

// The mismatch of owner only warns. The action now sits in both states, and "lobby.enter" is the
// action's own label, written although state 1 was started.
TEST_F(FSMTest, ActionOfAnotherStateIsAttachedWithAWarning) {
    NoteAction& action = Action(lobby_, "lobby");
    engine::LogCapture log;
    game_->AddAction(&action);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "This state doesn't own " + action.ToString()));
    fsm_.Start(1);
    EXPECT_EQ(lines_, (Lines{"lobby.enter"}));
}

// Only the action in the current state gets its exit hook; the one in the idle state goes
// silently. A second removal returns false, and the later update reaches no removed action.
TEST_F(FSMTest, RemovingAnActionOfTheCurrentStateExitsItFirst) {
    NoteAction& running = Action(game_, "game");
    NoteAction& waiting = Action(end_, "end");
    fsm_.Start(1);
    lines_.clear();
    EXPECT_TRUE(game_->RemoveAction(&running));
    EXPECT_TRUE(end_->RemoveAction(&waiting));
    EXPECT_FALSE(end_->RemoveAction(&waiting));
    EXPECT_EQ(lines_, (Lines{"game.exit"}));
    fsm_.Update();
    EXPECT_EQ(lines_, (Lines{"game.exit"}));
}

TEST_F(FSMTest, RemovingBeforeStartCallsNoHook) {
    NoteAction& action = Action(lobby_, "lobby");
    EXPECT_TRUE(lobby_->RemoveAction(&action));
    EXPECT_TRUE(lines_.empty());
}

// A state of another machine and a null pointer take the same path: one log line each, with no
// exit or change.
TEST_F(FSMTest, StateOfAnotherMachineOrNoneIsRefused) {
    FSM other("Other FSM");
    FSMState* foreign = other.AddState(9);
    fsm_.Start(0);
    engine::LogCapture log;
    fsm_.ChangeToState(foreign);
    fsm_.ChangeToState(nullptr);
    EXPECT_EQ(log.Count("can't change to a state it doesn't own"), 2);
    EXPECT_EQ(fsm_.GetCurrentState(), 0);
}

TEST_F(FSMTest, NameAndIds) {
    EXPECT_EQ(fsm_.Name(), "Test FSM");
    EXPECT_EQ(end_->GetId(), 2);
    EXPECT_EQ(end_->GetOwner(), &fsm_);
}

}  // namespace
