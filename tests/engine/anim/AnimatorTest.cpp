/*
 * Drives the animator's state machine with a small test controller and checks which state it ends
 * in. Tests set triggers or bools, then call Step, which returns true when a transition was taken;
 * Settle repeats it for chains of transitions. A trigger is used up by the transition it fires,
 * while a bool keeps its value until it is set again. The second half feeds broken controller
 * texts to the loader and checks that each refusal names the file, the JSON path and the reason.
 */
#include <gtest/gtest.h>

#include "RigFixture.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"

using engine::Animator;
using engine::AnimatorControllerLoader;

namespace {

// Steps until the machine settles, as frames would.
void Settle(Animator& animator) {
    // Ends at the first Step that takes no transition. The limit of five keeps a controller that
    // goes round in circles from hanging the test.
    for (int i = 0; i < 5 && animator.Step(); ++i) {
    }
}

TEST(Animator, StartsInTheEntryState) {
    Animator animator(anim_test::LoadController());
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_EQ(animator.CurrentState().animation, "Wave");
    // With nothing set, no transition out of Idle may fire.
    EXPECT_FALSE(animator.Step());
}

TEST(Animator, RunTriggerLeavesIdleAndIsUsedUp) {
    Animator animator(anim_test::LoadController());
    animator.SetTrigger("Run");
    EXPECT_TRUE(animator.Step());
    EXPECT_EQ(animator.CurrentStateName(), "Run");
    // If the trigger stayed set, it could fire again on a later return to Idle.
    EXPECT_FALSE(animator.IsTriggerSet("Run"));
    animator.SetTrigger("Idle");
    Settle(animator);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST(Animator, TriggerWaitsUntilATransitionCanUseIt) {
    Animator animator(anim_test::LoadController());
    // Stays pending instead of being dropped, and is used once the machine has reached a state
    // that has a transition for it.
    animator.SetTrigger("Idle");  // nothing leaves Idle on Idle
    animator.SetTrigger("Run");
    // Takes two transitions, Idle to Run and then Run to Idle. The machine ends where it began, so
    // the trigger check below is what shows that the way back was taken.
    Settle(animator);
    EXPECT_EQ(animator.CurrentStateName(), "Idle") << "Run, then the pending Idle trigger back";
    EXPECT_FALSE(animator.IsTriggerSet("Idle"));
}

TEST(Animator, WinIsTerminalForRun) {
    Animator animator(anim_test::LoadController());
    animator.SetTrigger("Run");
    Settle(animator);
    animator.SetTrigger("Win");
    Settle(animator);
    // Stops here if Win was never reached, since the loop below would then prove nothing.
    ASSERT_EQ(animator.CurrentStateName(), "Win");
    for (int frame = 0; frame < 10; ++frame) {
        // Set anew before each step, so a Run transition out of Win would get ten chances to fire.
        animator.SetTrigger("Run");
        animator.Step();
    }
    EXPECT_EQ(animator.CurrentStateName(), "Win");
}

TEST(Animator, DieComesFromAnyStateAndWinsOverOtherTriggers) {
    // A new animator for each start, because the machine is left in Die at the end of a round.
    for (const char* before : {"Idle", "Run", "Win"}) {
        Animator animator(anim_test::LoadController());
        // Play jumps straight to the state, so no trigger is spent on getting there.
        animator.Play(before);
        animator.SetTrigger("Run");
        animator.SetTrigger("Die");
        // Run and Die are both pending, and a single Step has to pick Die even from Idle, where
        // Run could fire as well.
        animator.Step();
        EXPECT_EQ(animator.CurrentStateName(), "Die") << "from " << before;
        EXPECT_FALSE(animator.IsTriggerSet("Die"));
        animator.SetTrigger("Win");
        animator.SetTrigger("Die");
        // Win is pending too, so this also shows that Die has no way out on Win.
        EXPECT_FALSE(animator.Step()) << "any-state transitions never re-enter the current state";
    }
}

TEST(Animator, ResetTriggerCancelsAPendingTrigger) {
    Animator animator(anim_test::LoadController());
    animator.SetTrigger("Run");
    // Comes before any Step, so the trigger is withdrawn before a transition could use it.
    animator.ResetTrigger("Run");
    EXPECT_FALSE(animator.Step());
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST(Animator, BoolConditionsHoldUntilChanged) {
    Animator animator(anim_test::LoadController());
    // Sad leads from Idle to Mope while it is true, and setting it to false leads back. The value
    // has to outlast the first transition, or Mope would be left at once.
    animator.SetBool("Sad", true);
    Settle(animator);
    EXPECT_EQ(animator.CurrentStateName(), "Mope");
    EXPECT_TRUE(animator.GetBool("Sad")) << "bools are not used up";
    animator.SetBool("Sad", false);
    Settle(animator);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

// Sad is a bool and Run a trigger, so each is set here through the call for the other kind. Jump
// and Fly do not exist at all.
TEST(Animator, UnknownOrMismatchedParametersAreLoggedAndIgnored) {
    Animator animator(anim_test::LoadController());
    engine::LogCapture log;
    animator.SetTrigger("Jump");
    animator.SetTrigger("Sad");
    animator.SetBool("Run", true);
    EXPECT_FALSE(animator.Play("Fly"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Animator parameter not found: \"Jump\" in test.animator.json"));
    EXPECT_TRUE(log.Contains("\"Sad\" in test.animator.json is not a trigger"));
    EXPECT_TRUE(log.Contains("\"Run\" in test.animator.json is not a bool"));
    EXPECT_TRUE(log.Contains("Animator state not found: \"Fly\""));
    // Shows that nothing was changed in spite of the errors: a set Run or a true Sad would have
    // moved the machine out of Idle.
    EXPECT_FALSE(animator.Step());
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST(Animator, ResetReturnsToEntryWithClearedParameters) {
    Animator animator(anim_test::LoadController());
    animator.SetTrigger("Run");
    Settle(animator);
    // Left pending on purpose, with no Step after it, so that Reset has a trigger to clear as well
    // as a state to leave.
    animator.SetTrigger("Win");
    animator.Reset();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_FALSE(animator.IsTriggerSet("Win"));
}

// A controller text the loader must refuse. what becomes part of the test's name, and expected is
// the message after the file name: the JSON path, then the reason.
struct BadController {
    const char* what;
    const char* json;
    const char* expected;
};

class AnimatorControllerRefusal : public testing::TestWithParam<BadController> {};

TEST_P(AnimatorControllerRefusal, NamesTheFilePathAndReason) {
    engine::LogCapture log;
    auto result = AnimatorControllerLoader::LoadText(GetParam().json, "bad.animator.json");
    EXPECT_FALSE(result.Ok());
    // The prefix is joined on here, so a message that leaves out the file name fails even when
    // path and reason are right.
    EXPECT_NE(result.error.find(std::string("bad.animator.json: ") + GetParam().expected), std::string::npos)
        << result.error;
    // The caller's error and the logged one must be the same text.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, result.error));
}

// In the paths $ is the root of the document, so $.transitions[0].when[0] is the first condition
// of the first transition. Some texts break more than one rule and so fix the order of the checks.
// With no states the entry A is unknown too, yet the empty list is what gets reported. The
// out-of-range case has states as an array, where the others use an object, and still the number
// is named.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerRefusal,
    testing::Values(
        BadController{"syntax", "{", "$: not valid JSON"},
        BadController{"number out of range", R"({"states": [{"speed": 1e400}]})",
                      "$.states[0].speed: number out of range"},
        BadController{"no states", R"({"parameters": {}, "entry": "A", "states": {}})",
                      "$.states: a state machine needs at least one state"},
        BadController{"unknown entry",
                      R"({"parameters": {}, "entry": "B", "states": {"A": {"animation": "a"}}})",
                      "$.entry: unknown state \"B\""},
        BadController{"parameter kind",
                      R"({"parameters": {"Go": "int"}, "entry": "A", "states": {"A": {"animation": "a"}}})",
                      "$.parameters.Go: unknown parameter kind \"int\""},
        BadController{"unknown target",
                      R"({"parameters": {"Go": "trigger"}, "entry": "A", "states": {"A": {"animation": "a"}},
                          "transitions": [{"from": "A", "to": "C", "when": ["Go"]}]})",
                      "$.transitions[0].to: unknown state \"C\""},
        BadController{"unknown condition",
                      R"({"parameters": {}, "entry": "A", "states": {"A": {"animation": "a"}},
                          "transitions": [{"from": "*", "to": "A", "when": ["Go"]}]})",
                      "$.transitions[0].when[0]: unknown parameter \"Go\""},
        BadController{"negated trigger",
                      R"({"parameters": {"Go": "trigger"}, "entry": "A", "states": {"A": {"animation": "a"}},
                          "transitions": [{"from": "*", "to": "A", "when": ["!Go"]}]})",
                      "$.transitions[0].when[0]: only a bool can be negated"},
        BadController{"no condition",
                      R"({"parameters": {}, "entry": "A", "states": {"A": {"animation": "a"}},
                          "transitions": [{"from": ["A"], "to": "A", "when": []}]})",
                      "$.transitions[0].when: a transition needs at least one condition"},
        BadController{"state without animation",
                      R"({"parameters": {}, "entry": "A", "states": {"A": {"loop": true}}})",
                      "$.states.A: missing field \"animation\""}),
    [](const testing::TestParamInfo<BadController>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so no
        // states becomes no_states. Two cases whose names differ only in replaced characters would
        // clash, and names must be unique within the suite.
        std::string name = info.param.what;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

}  // namespace
