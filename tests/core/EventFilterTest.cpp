/*
 * Checks how the event bus picks listeners when an emission carries a filter string. SFilter turns
 * a star pattern into match flags, and the bus applies such patterns to the name, tag and layer of
 * the object a listener was registered with. The fixture creates those objects in its own world
 * and registers Journal callbacks for them; a callback that runs appends a line to the shared
 * lines_, so comparing that vector checks both who ran and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BusTest.h"
#include "Journal.h"
#include "core/EventManager.h"
#include "core/SFilter.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace {

using Lines = std::vector<std::string>;

// A trailing star asks for a prefix, a leading star for a suffix, and stars at both ends for a
// substring: "abc*" accepts "abcd" but not "xabc". With no star the whole value has to match, so
// "abc" rejects "abcd".
TEST(SFilterTest, PatternsAndTheirMatches) {
    struct Case {
        const char* pattern;
        const char* value;
        bool passes;
    };
    const Case cases[] = {
        {"abc", "abc", true},     {"abc", "abcd", false},   {"abc*", "abcd", true},
        {"abc*", "xabc", false},  {"*abc", "xabc", true},   {"*abc", "abcx", false},
        {"*abc*", "xabcx", true}, {"*abc*", "xabx", false}, {"a*c", "ac", false},  // starts/ends unset
        {"*", "anything", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventManager::FilterIsValidated(c.value, SFilter::FromPattern(c.pattern)), c.passes)
            << c.pattern << " against " << c.value;
    }
}

TEST(SFilterTest, FlagsFollowTheStars) {
    // Both stars vanish from the value, but only the one at the very front sets a flag. An inner
    // star is no wildcard: the rule simply asks for values that end in "Toilet".
    SFilter rule = SFilter::FromPattern("*To*ilet");
    EXPECT_EQ(rule.value, "Toilet");
    EXPECT_FALSE(rule.starts);
    EXPECT_TRUE(rule.ends);
    EXPECT_FALSE(rule.contains);
    EXPECT_FALSE(rule.exact);
}

TEST(SFilterTest, ExactWinsOverTheOtherFlags) {
    // With all flags set, a substring or suffix test could disagree with the exact one; "xabcx"
    // contains "abc" and still fails, so exact decides first. With no flag set, even an identical
    // value is rejected.
    SFilter rule{"abc", true, true, true, true};
    EXPECT_FALSE(EventManager::FilterIsValidated("xabcx", rule));
    EXPECT_FALSE(EventManager::FilterIsValidated("abc", SFilter{"abc", false, false, false, false}));
}

class EventFilterTest : public BusTest {
protected:
    // Sets the tag and layer before returning, because StartListening builds the combined event
    // name from the object's name, tag and layer as they are at registration.
    engine::GameObject& Object(const std::string& name, const std::string& tag, int layer) {
        engine::GameObject& object = world_.CreateObject(name);
        object.SetTag(tag);
        object.SetLayer(layer);
        return object;
    }

    engine::World world_;
    Lines lines_;
    Journal a_{lines_, "a"};
    Journal b_{lines_, "b"};
    Journal c_{lines_, "c"};
};

TEST_F(EventFilterTest, TargetListenerRegistersUnderBothNames) {
    // One StartListening call with a target creates two names: the plain event and one that
    // encodes name, tag and layer. The plain emission must run the callback once, not once per
    // name.
    engine::GameObject& toilet = Object("ToiletMen2", "ToiletMen", 8);
    EventManager::StartListening("changeToiletSkin", &toilet, EventCallback(&a_, &Journal::A));
    EXPECT_TRUE(EventManager::EventExists("changeToiletSkin"));
    EXPECT_TRUE(EventManager::EventExists(
        "changeToiletSkin__##name##ToiletMen2##__##tag##ToiletMen##__##layer##8##"));
    EventManager::EmitEvent("changeToiletSkin");
    EXPECT_EQ(lines_, (Lines{"a.A"}));
}

TEST_F(EventFilterTest, MissingTargetIsRefusedWithAnError) {
    engine::LogCapture log;
    // A null target leaves nothing behind, neither the plain name nor a combined one, which is why
    // IsListening still reports false.
    EventManager::StartListening("changeToiletSkin", nullptr, EventCallback(&a_, &Journal::A), "skin");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not a valid scene object"));
    EXPECT_FALSE(EventManager::IsListening());
}

TEST_F(EventFilterTest, FilterPicksTargetsByNameTagAndLayer) {
    EventManager::StartListening("open", &Object("Toilet_2", "Toilet", 8), EventCallback(&a_, &Journal::A));
    EventManager::StartListening("open", &Object("Toilet_3", "Toilet", 9), EventCallback(&b_, &Journal::A));
    EventManager::StartListening("open", &Object("Door", "Wood", 8), EventCallback(&c_, &Journal::A));
    struct Case {
        const char* filter;
        Lines called;
    };
    // Conditions joined by ";" must all hold: "name:Toilet*;layer:8" drops the second object
    // because its layer is 9. The name is compared only up to its underscore, so "name:Toilet_2"
    // finds nobody while "name:Toilet" finds two. "tag:*oo*" hits "Wood" alone, since "Toilet" has
    // no double o.
    const Case cases[] = {
        {"name:Toilet*;layer:8", {"a.A"}},  // "Toilet_2" is seen as "Toilet"
        {"name:Toilet", {"a.A", "b.A"}},
        {"name:Toilet_2", {}},
        {"tag:Toilet;layer:9", {"b.A"}},
        {"tag:*oo*", {"c.A"}},
        {"layer:8", {"a.A", "c.A"}},
        {"colour:red;layer:9", {"b.A"}},  // unknown keys are ignored
        {"name:Nobody", {}},
    };
    for (const Case& c : cases) {
        // The journal is shared by the cases, so leftovers of the previous filter would break the
        // comparison.
        lines_.clear();
        EventManager::EmitEvent("open", c.filter);
        EXPECT_EQ(lines_, c.called) << c.filter;
    }
}

// An empty filter is not the same as a plain emission. The walk takes names made of the event plus
// an underscore, so "check" itself is skipped, "checkWin" lacks the underscore and "other_check"
// starts differently. The object's listener answers through its combined name
// "check__##name##Man...", and therefore only once.
TEST_F(EventFilterTest, EmptyFilterReachesEveryUnderscoredNameStartingWithTheEvent) {
    EventManager::StartListening("check", EventCallback(&a_, &Journal::A));
    EventManager::StartListening("check_collision_exit_wood", EventCallback(&b_, &Journal::B));
    EventManager::StartListening("checkWin", EventCallback(&a_, &Journal::B));
    EventManager::StartListening("check", &Object("Man", "Men", 3), EventCallback(&c_, &Journal::A));
    EventManager::StartListening("other_check", EventCallback(&c_, &Journal::B));
    lines_.clear();
    EventManager::EmitEvent("check", std::string(""));
    EXPECT_EQ(lines_, (Lines{"b.B", "c.A"}));
}

TEST_F(EventFilterTest, MalformedFilterFailsBeforeAnyListenerRuns) {
    EventManager::StartListening("open", &Object("Toilet", "Toilet", 8), EventCallback(&a_, &Journal::A));
    // The cases are a key without a value, an empty value, and a repeated key, both with and
    // without another key in between.
    const char* cases[] = {"name", "name:", "tag:a;tag:b", "layer:8;name:x;layer:8"};
    for (const char* filter : cases) {
        // A fresh capture for each filter keeps the count of one error line from including earlier
        // rounds.
        engine::LogCapture log;
        EventManager::EmitEvent("open", filter, 0.0f, std::string("sender"));
        EXPECT_EQ(log.Lines().size(), 1u) << filter;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, filter)) << filter;
    }
    EXPECT_TRUE(lines_.empty());
    // The sender stays unset as well, so the filter has to be parsed before the emission stores
    // anything.
    EXPECT_FALSE(EventManager::GetSender("open").has_value());
}

TEST_F(EventFilterTest, FilteredEmissionStoresTheSenderAndHonoursDelayAndPause) {
    engine::GameObject& toilet = Object("Toilet", "Toilet", 8);
    EventManager::StartListening("open", &toilet, EventCallback(&a_, &Journal::A));
    EventManager::EmitEvent("open", "name:Toilet", 0.5f, std::string("popup"));
    // The sender is readable as soon as the emission is made, although the callback waits until
    // 0.5 has passed and DeliverDue runs.
    EXPECT_EQ(std::any_cast<std::string>(EventManager::GetSender("open")), "popup");
    EXPECT_TRUE(lines_.empty());
    Advance(0.5);
    EventManager::DeliverDue();
    EXPECT_EQ(lines_, (Lines{"a.A"}));

    lines_.clear();
    // The filtered walk checks the pause flag of the combined name, so pausing that name silences
    // the listener without touching plain "open".
    EventManager::PauseListening(EventManager::TargetEventName("open", "Toilet", "Toilet", 8));
    EventManager::EmitEvent("open", "name:Toilet");
    EXPECT_TRUE(lines_.empty());
}

TEST_F(EventFilterTest, RemovalByIdLeavesTheTargetRegistration) {
    engine::GameObject& toilet = Object("Toilet", "Toilet", 8);
    EventManager::StartListening("open", &toilet, EventCallback(&a_, &Journal::A), "skin");
    // Only the record under the plain name goes. The combined name keeps its callback, so the
    // filtered emission below still reaches it until StopAll clears both.
    EventManager::StopListening("open", std::string_view("skin"));

    EventManager::EmitEvent("open");
    EXPECT_TRUE(lines_.empty());
    EventManager::EmitEvent("open", "tag:Toilet");
    EXPECT_EQ(lines_, (Lines{"a.A"}));

    lines_.clear();
    EventManager::StopAll();
    EventManager::EmitEvent("open", "tag:Toilet");
    EXPECT_TRUE(lines_.empty());
}

TEST_F(EventFilterTest, ListenerRegisteringNamesDuringAFilteredWalkIsSafe) {
    int token = 0;
    // The address of token stands for the listener, as the lambda has no object of its own. The
    // lambda adds 48 names, "grow_2" to "grow_49", and all of them fit the walk in progress, so a
    // walk over the live table would let b.B into the journal.
    EventManager::StartListening("grow_1", EventCallback(&token, [this] {
                                     lines_.push_back("grow_1");
                                     for (int i = 2; i < 50; ++i) {
                                         EventManager::StartListening("grow_" + std::to_string(i),
                                                                      EventCallback(&b_, &Journal::B));
                                     }
                                 }));
    EventManager::EmitEvent("grow", "");
    EXPECT_EQ(lines_, (Lines{"grow_1"}));  // names made during the walk wait for the next one
}

}  // namespace
