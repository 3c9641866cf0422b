/*
 * Checks the values that travel beside events: single values, plain groups, indexed groups and
 * senders, each stored under a name. A typed getter hands a value back only if it was stored as
 * that type, and otherwise gives a default. Plain and indexed groups share one space of names, so
 * a name taken by one kind is refused to the other. BusTest resets the bus around each test, which
 * matters because all of this is static state.
 */
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "BusTest.h"
#include "core/EventManager.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace {

using Text = std::optional<std::string>;

class EventDataBoardTest : public BusTest {
protected:
    // Owns the scene object whose pointer is put on the board.
    engine::World world_;
};

// Nothing is converted between number types: 2.5 as a double reads 0 through GetFloat, and 5L
// reads 0 through GetInt. Text is the exception, since strings, literals and string views all come
// back as text. A stored but empty value gives no string at all, not an empty one.
TEST_F(EventDataBoardTest, GettersReadOnlyTheirOwnType) {
    engine::GameObject* hero = &world_.CreateObject("Man");
    struct Case {
        const char* what;
        std::any stored;
        int asInt;
        float asFloat;
        bool asBool;
        Text asString;
        engine::GameObject* asObject;
    };
    const Case cases[] = {
        {"int", 5, 5, 0.0f, false, "", nullptr},
        {"float", 2.5f, 0, 2.5f, false, "", nullptr},
        {"double", 2.5, 0, 0.0f, false, "", nullptr},
        {"bool", true, 0, 0.0f, true, "", nullptr},
        {"text", std::string("Trap"), 0, 0.0f, false, "Trap", nullptr},
        {"literal", "collision", 0, 0.0f, false, "collision", nullptr},
        {"text view", std::string_view("TimeUp"), 0, 0.0f, false, "TimeUp", nullptr},
        {"scene object", hero, 0, 0.0f, false, "", hero},
        {"long", 5L, 0, 0.0f, false, "", nullptr},
        {"empty value", std::any(), 0, 0.0f, false, std::nullopt, nullptr},
    };
    // Every row writes to the same key, so it also shows that a new value replaces the old one
    // whatever its type.
    for (const Case& c : cases) {
        EventManager::SetData("key", c.stored);
        EXPECT_EQ(EventManager::GetInt("key"), c.asInt) << c.what;
        EXPECT_EQ(EventManager::GetFloat("key"), c.asFloat) << c.what;
        EXPECT_EQ(EventManager::GetBool("key"), c.asBool) << c.what;
        EXPECT_EQ(EventManager::GetString("key"), c.asString) << c.what;
        EXPECT_EQ(EventManager::GetSceneObject("key"), c.asObject) << c.what;
    }
}

// Differs from a stored empty value in one getter: a key never set reads as an empty string, not
// as no string.
TEST_F(EventDataBoardTest, MissingKeyReadsAsDefaults) {
    EXPECT_EQ(EventManager::GetInt("never"), 0);
    EXPECT_EQ(EventManager::GetFloat("never"), 0.0f);
    EXPECT_FALSE(EventManager::GetBool("never"));
    EXPECT_EQ(EventManager::GetString("never"), Text(""));
    EXPECT_EQ(EventManager::GetSceneObject("never"), nullptr);
    EXPECT_FALSE(EventManager::GetData("never").has_value());
}

// The reason is stored under the event's own name, so it must be set before the emission for the
// listener to read it. EmitEventData does both in one call.
TEST_F(EventDataBoardTest, LoseReasonTravelsWithTheEvent) {
    Text seen;
    int token = 0;
    EventManager::StartListening("checkLose",
                                 EventCallback(&token, [&] { seen = EventManager::GetString("checkLose"); }));
    EventManager::SetData("checkLose", "collision");
    EventManager::EmitEvent("checkLose");
    EXPECT_EQ(seen, Text("collision"));
    EventManager::EmitEventData("checkLose", "TimeUp");
    EXPECT_EQ(seen, Text("TimeUp"));
}

// Values given without an id keep their order and have empty ids. Reading one as the wrong type
// gives the default, as "bonus" gives 0 for ToInt.
TEST_F(EventDataBoardTest, DataGroupReturnsItsValuesInOrder) {
    EventManager::SetDataGroup("coins", {20, "bonus", 1.5f});
    std::optional<std::vector<DataGroup>> groups = EventManager::GetDataGroup("coins");
    ASSERT_TRUE(groups.has_value());
    ASSERT_EQ(groups->size(), 3u);
    EXPECT_EQ((*groups)[0].ToInt(), 20);
    EXPECT_EQ((*groups)[1].ToString(), Text("bonus"));
    EXPECT_EQ((*groups)[1].ToInt(), 0);
    EXPECT_EQ((*groups)[2].ToFloat(), 1.5f);
    EXPECT_TRUE((*groups)[0].id.empty());
    EXPECT_FALSE(EventManager::GetDataGroup("unknown").has_value());
}

// The first kind to take a name keeps it. The later write logs a warning and changes nothing, so
// "plain" still holds 1 and neither name can be read as the other kind.
TEST_F(EventDataBoardTest, GroupKindsRefuseEachOthersNames) {
    EventManager::SetDataGroup("plain", {1});
    EventManager::SetIndexedDataGroup("indexed", {DataGroup{2, "two"}});
    engine::LogCapture log;
    EventManager::SetIndexedDataGroup("plain", {DataGroup{3, "three"}});
    EventManager::SetDataGroup("indexed", {4});
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "plain Event name is already in use with DataGroup."));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "indexed Event name is already in use with DataGroup."));
    EXPECT_TRUE(EventManager::GetIndexedDataGroup("plain").IsEmpty());
    EXPECT_FALSE(EventManager::GetDataGroup("indexed").has_value());
    EXPECT_EQ(EventManager::GetDataGroup("plain")->at(0).ToInt(), 1);
}

// With "coin" there twice, the search stops at the first, so 100 is found and 999 is not.
TEST_F(EventDataBoardTest, IndexedGroupFindsTheFirstIdAndRemembersIt) {
    EventManager::SetIndexedDataGroup("reward", {DataGroup{100, "coin"}, DataGroup{"Skin/3", "skin"},
                                                 DataGroup{999, "coin"}, DataGroup{true, "gift"}});
    IndexedDataGroup group = EventManager::GetIndexedDataGroup("reward");
    EXPECT_FALSE(group.IsEmpty());
    EXPECT_EQ(std::any_cast<int>(group.Find("coin")), 100);
    EXPECT_EQ(group.ToInt("coin"), 100);
    // Find leaves its result in objectData, so this has to be read before the next lookup replaces
    // it.
    EXPECT_EQ(std::any_cast<int>(group.objectData), 100);
    EXPECT_EQ(group.ToString("skin"), Text("Skin/3"));
    EXPECT_TRUE(group.ToBool("gift"));
    EXPECT_EQ(group.ToFloat("coin"), 0.0f);

    EXPECT_EQ(group.ToString("missing"), std::nullopt);
    // A failed search clears the remembered value, so "coin" doesn't linger after "missing".
    EXPECT_FALSE(group.objectData.has_value());
}

// An unknown name gives a group that can still be searched, with defaults as answers, so callers
// need no check first.
TEST_F(EventDataBoardTest, IndexedGroupOfAnUnknownNameIsEmpty) {
    IndexedDataGroup group = EventManager::GetIndexedDataGroup("unknown");
    EXPECT_TRUE(group.IsEmpty());
    EXPECT_FALSE(group.Find("anything").has_value());
    EXPECT_EQ(group.ToInt("anything"), 0);
}

// Each row fills all four tables, runs one way of clearing and checks what is left. Dispose works
// by name and keeps the sender; ClearData drops data and senders but keeps groups; DisposeAll
// drops everything.
TEST_F(EventDataBoardTest, DisposalsClearTheirTables) {
    struct Case {
        const char* what;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing.
        void (*clear)();
        bool dataGone, plainGone, indexedGone, senderGone;
    };
    const Case cases[] = {
        // A name holds one kind of group, so Dispose is asked for both names.
        {"Dispose",
         [] {
             EventManager::Dispose("k");
             EventManager::Dispose("j");
         },
         true, true, true, false},
        {"ClearData", [] { EventManager::ClearData(); }, true, false, false, true},
        {"DisposeAll", [] { EventManager::DisposeAll(); }, true, true, true, true},
    };
    int token = 0;
    EventManager::StartListening("k", EventCallback(&token, [] {}));
    for (const Case& c : cases) {
        EventManager::SetData("k", 1);
        EventManager::SetDataGroup("k", {2});
        EventManager::SetIndexedDataGroup("j", {DataGroup{3, "x"}});
        EventManager::EmitEvent("k", std::any(4));
        c.clear();
        EXPECT_EQ(!EventManager::GetData("k").has_value(), c.dataGone) << c.what;
        EXPECT_EQ(!EventManager::GetDataGroup("k").has_value(), c.plainGone) << c.what;
        EXPECT_EQ(EventManager::GetIndexedDataGroup("j").IsEmpty(), c.indexedGone) << c.what;
        EXPECT_EQ(!EventManager::GetSender("k").has_value(), c.senderGone) << c.what;
        // Clears what the row left on purpose, such as the sender after Dispose, so the next row
        // checks only its own values.
        EventManager::DisposeAll();
    }
}

}  // namespace
