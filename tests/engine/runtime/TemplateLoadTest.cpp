/*
 * Checks which template files are refused, and that the error names the file, the place in the
 * JSON and the reason. The first tests give text or a file straight to Template, without a
 * library, and cover syntax, ranges, references and size limits. The later ones write files to
 * folder_ and load them by key through library_, covering nesting cycles, keys to other templates,
 * the owner's content check and caching. A refusal is expected both in the returned result and in
 * the error log.
 */
#include <gtest/gtest.h>

#include <string>

#include "TemplateTestComponents.h"
#include "engine/log/Log.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/TemplateLibrary.h"
#include "engine/runtime/World.h"

using engine::ComponentRegistry;
using engine::LogCapture;
using engine::Template;
using engine::TemplateLibrary;
using templatetest::TemplateFolder;

namespace {

// One malformed template with a single fault, so that the expected place and reason are
// unambiguous. The label only tells which entry failed.
struct BadTemplate {
    const char* label;
    const char* json;
    const char* path;    // where the fault is reported
    const char* reason;  // a fragment of why
};

// Paths name keys and zero-based list positions from the top of the file. Numbers are refused at
// different stages: 1e400 does not fit a double, so it is reported at the element,
// /root/position/0, while 1e308 does fit and is reported at /root/position with the axis in the
// reason. A scale of -1e7 and a coordinate of 1e9 would fit a float and are still refused, so
// those values have tighter limits than the type. A duplicate id is reported where it is used
// again, and the reason names the first use.
const BadTemplate kBadTemplates[] = {
    {"malformed JSON", R"({"root": {)", "/root", "not valid JSON"},
    {"number beyond a double", R"({"root": {"position": [1e400, 2]}})", "/root/position/0",
     "number out of range"},
    {"finite number beyond a float", R"({"root": {"position": [1e308, -2]}})", "/root/position",
     "x: the number 1e+308 is out of range"},
    {"huge scale", R"({"root": {"scale": [1, -1e7]}})", "/root/scale",
     "y: the number -10000000.0 is out of range"},
    {"huge rotation", R"({"root": {"rotation": 1e30}})", "/root/rotation", "is out of range"},
    {"huge float field", R"({"root": {"components": [{"type": "Mover", "fields": {"speed": -1e39}}]}})",
     "/root/components/0/fields/speed", "is out of range"},
    {"huge point in a list",
     R"({"root": {"components": [{"type": "Mover", "fields": {"path": [[0, 0], [0, 1e9]]}}]}})",
     "/root/components/0/fields/path/1", "y: the number 1000000000.0 is out of range"},
    {"nested deeper than the reader allows",
     R"({"root": {"children": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}})",
     "/root/children/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
     "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0",
     "nested deeper than 64 levels"},
    {"file is not an object", R"([])", "/", "a template file is an object"},
    {"unknown top-level key", R"({"root": {}, "extra": 1})", "/extra", "unknown key \"extra\""},
    {"missing root", R"({})", "/", "missing \"root\""},
    {"node key typo", R"({"root": {"childs": []}})", "/root/childs", "unknown key \"childs\""},
    {"root named", R"({"root": {"name": "Level"}})", "/root/name", "named after its file"},
    {"active not a bool", R"({"root": {"active": 1}})", "/root/active",
     "expected true or false, got an integer 1"},
    {"unknown layer", R"({"root": {"layer": "Lava"}})", "/root/layer", "unknown layer \"Lava\""},
    {"bad position", R"({"root": {"position": [1]}})", "/root/position", "expected [x, y]"},
    {"children not a list", R"({"root": {"children": {}}})", "/root/children",
     "expected a list of object nodes"},
    {"child not an object", R"({"root": {"children": [3]}})", "/root/children/0", "expected an object node"},
    {"unknown component type", R"({"root": {"components": [{"type": "Nope"}]}})", "/root/components/0/type",
     "unknown component type \"Nope\""},
    {"component key typo", R"({"root": {"components": [{"type": "Mover", "feilds": {}}]}})",
     "/root/components/0/feilds", "unknown key \"feilds\""},
    {"unknown field", R"({"root": {"components": [{"type": "Mover", "fields": {"sped": 1}}]}})",
     "/root/components/0/fields/sped", "unknown field \"sped\" of Mover"},
    {"deep wrong field type",
     R"({"root": {"children": [{}, {}, {"components": [{"type": "Mover", "fields": {"speed": "fast"}}]}]}})",
     "/root/children/2/components/0/fields/speed", "expected a number, got a string \"fast\""},
    {"fractional int", R"({"root": {"components": [{"type": "Mover", "fields": {"laps": 1.5}}]}})",
     "/root/components/0/fields/laps", "expected an integer, got a number 1.5"},
    {"int out of range", R"({"root": {"components": [{"type": "Mover", "fields": {"laps": 3000000000}}]}})",
     "/root/components/0/fields/laps", "out of range"},
    {"bool as string", R"({"root": {"components": [{"type": "Mover", "fields": {"loop": "yes"}}]}})",
     "/root/components/0/fields/loop", "expected true or false"},
    {"bad hex colour", R"({"root": {"components": [{"type": "Mover", "fields": {"tint": "#12345G"}}]}})",
     "/root/components/0/fields/tint", "not a hexadecimal colour"},
    {"colour channel out of range",
     R"({"root": {"components": [{"type": "Mover", "fields": {"tint": [1, 0, 2, 1]}}]}})",
     "/root/components/0/fields/tint", "colour channel 2"},
    {"unknown enum name", R"({"root": {"components": [{"type": "Mover", "fields": {"gender": "Robot"}}]}})",
     "/root/components/0/fields/gender", "\"Robot\" is not a value of Gender (Men, Girl, Other)"},
    {"unknown enum integer", R"({"root": {"components": [{"type": "Mover", "fields": {"gender": 7}}]}})",
     "/root/components/0/fields/gender", "expected a value of Gender"},
    {"list item of the wrong shape",
     R"({"root": {"components": [{"type": "Mover", "fields": {"path": [[0, 0], [1]]}}]}})",
     "/root/components/0/fields/path/1", "expected [x, y]"},
    {"list given a scalar", R"({"root": {"components": [{"type": "Mover", "fields": {"steps": 3}}]}})",
     "/root/components/0/fields/steps", "expected a list of an integer"},
    {"duplicate id", R"({"root": {"children": [{"id": "a"}, {"id": "a"}]}})", "/root/children/1/id",
     "duplicate id \"a\" (first used at /root/children/0)"},
    {"reference not an object", R"({"root": {"components": [{"type": "Mover", "fields": {"target": "a"}}]}})",
     "/root/components/0/fields/target", "expected an object reference"},
    {"dangling reference",
     R"({"root": {"components": [{"type": "Mover", "fields": {"target": {"ref": "ghost"}}}]}})",
     "/root/components/0/fields/target", "dangling reference: no object with id \"ghost\""},
    {"dangling reference in a list",
     R"({"root": {"id": "a", "components": [{"type": "Mover", "fields": {"stops": [{"ref": "a"}, {"ref": "x"}]}}]}})",
     "/root/components/0/fields/stops/1", "no object with id \"x\""},
    {"component reference to an object without it",
     R"({"root": {"components": [{"type": "Mover", "fields": {"leader": {"ref": "m"}}}],
                  "children": [{"id": "m", "components": [{"type": "Marker"}]}]}})",
     "/root/components/0/fields/leader", "object \"m\" has no Mover component"},
    {"nested template without a library", R"({"root": {"children": [{"template": "Prefabs/Man"}]}})",
     "/root/children/0/template", "needs a template library"},
    {"template key without a library",
     R"({"root": {"components": [{"type": "Mover", "fields": {"spawn": "Prefabs/Man"}}]}})",
     "/root/components/0/fields/spawn", "needs a template library"},
    {"template node with components",
     R"({"root": {"children": [{"template": "Prefabs/Man", "components": []}]}})",
     "/root/children/0/components", "takes no \"components\""},
};

class TemplateLoadTest : public ::testing::Test {
protected:
    TemplateLoadTest() { templatetest::RegisterTestComponents(registry_); }
    ComponentRegistry registry_;
};

}  // namespace

TEST_F(TemplateLoadTest, RefusesEveryMalformedTemplateWithFilePathAndReason) {
    for (const BadTemplate& bad : kBadTemplates) {
        SCOPED_TRACE(bad.label);
        engine::World world;
        LogCapture log;
        auto result = Template::Parse(bad.json, "Level", registry_);
        EXPECT_FALSE(result);
        // Parse has no file path to show, so the name it was given stands in angle brackets. An
        // entry for /extra must contain "<Level>: /extra: "; the colon after the path keeps a
        // longer path from matching.
        EXPECT_NE(result.error.find(std::string("<Level>: ") + bad.path + ": "), std::string::npos)
            << result.error;
        EXPECT_NE(result.error.find(bad.reason), std::string::npos) << result.error;
        // The log must hold the same full message that the caller gets, not a shorter one.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, result.error));
        EXPECT_TRUE(world.Objects().empty()) << "a refused template builds nothing";
    }
}

TEST_F(TemplateLoadTest, MoreObjectsOrComponentsThanTheLimitAreRefusedWithTheLimit) {
    // Joins count copies of item with commas and no trailing one, which JSON would not accept: 3
    // copies of {} give {},{},{}.
    const auto many = [](std::size_t count, const std::string& item) {
        std::string list;
        for (std::size_t i = 0; i < count; ++i) list += (i ? "," : "") + item;
        return list;
    };
    // Each case is one past its limit. The root counts as an object, so kMaxObjects children make
    // 1001 objects in all; components have no such extra one, so that case needs kMaxComponents +
    // 1. The json member is a std::string because the text is built at run time.
    const struct {
        std::string json;
        const char* reason;
    } cases[] = {
        {R"({"root": {"children": [)" + many(Template::kMaxObjects, "{}") + "]}}", "more than 1000 objects"},
        {R"({"root": {"components": [)" + many(Template::kMaxComponents + 1, R"({"type": "Marker"})") + "]}}",
         "more than 4000 components"},
    };
    for (const auto& c : cases) {
        auto result = Template::Parse(c.json, "Level", registry_);
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    }
    // One child fewer gives 999 children and the root, exactly 1000 objects, which must still
    // parse.
    EXPECT_TRUE(Template::Parse(R"({"root": {"children": [)" + many(Template::kMaxObjects - 1, "{}") + "]}}",
                                "Level", registry_))
        << "the limit itself is allowed";
}

TEST_F(TemplateLoadTest, MissingFileIsRefusedByName) {
    LogCapture log;
    auto result = Template::Load("/nonexistent/Ghost.json", registry_);
    EXPECT_FALSE(result);
    // A file loaded from disk is named by its full path, without the angle brackets used for
    // parsed text.
    EXPECT_NE(result.error.find("/nonexistent/Ghost.json: cannot be read"), std::string::npos)
        << result.error;
}

class TemplateLibraryTest : public TemplateLoadTest {
protected:
    // The base class has already created registry_ and filled it with the test components by the
    // time library_ takes it. folder_ is declared before library_ because its root is needed here.
    TemplateLibraryTest() : library_(folder_.Root(), registry_) {}

    // Loads a key that must fail and hands back the message, so that each test only checks the
    // wording that matters to it. The capture lives for this one call, so the error has to be
    // logged by this load and not by an earlier one.
    std::string Refusal(const std::string& key) {
        LogCapture log;
        auto result = library_.Load(key);
        EXPECT_FALSE(result);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, result.error));
        return result.error;
    }

    TemplateFolder folder_;
    TemplateLibrary library_;
};

TEST_F(TemplateLibraryTest, NestingCyclesAreRefusedWithTheChain) {
    folder_.Write("A", R"({"root": {"children": [{"template": "B"}]}})");
    folder_.Write("B", R"({"root": {"children": [{}, {"template": "A"}]}})");
    folder_.Write("Self", R"({"root": {"children": [{"template": "Self"}]}})");

    // Loading A loads B, which asks for A again while A is still being loaded. The message keeps
    // every level: A's complaint about the node that nests B, then B's own fault inside it.
    std::string error = Refusal("A");
    EXPECT_NE(error.find("A.json: /root/children/0/template: cannot instance \"B\""), std::string::npos)
        << error;
    // The fault in B is at child 1 because child 0 is an empty node. The chain starts at the
    // requested key and ends where that key comes round again.
    EXPECT_NE(
        error.find("B.json: /root/children/1/template: cannot instance \"A\": nesting cycle: A -> B -> A"),
        std::string::npos)
        << error;

    // The shortest cycle: a file that nests itself has just one step in its chain.
    error = Refusal("Self");
    EXPECT_NE(error.find("nesting cycle: Self -> Self"), std::string::npos) << error;
}

TEST_F(TemplateLibraryTest, TemplateKeysLeadingBackAreRefusedWhenTheTemplateLoads) {
    folder_.Write("Prefabs/Volcano",
                  R"({"root": {"components": [{"type": "Mover", "fields": {"spawn": "Prefabs/Volcano"}}]}})");
    folder_.Write("Prefabs/Ping",
                  R"({"root": {"components": [{"type": "Mover", "fields": {"spawn": "Prefabs/Pong"}}]}})");
    folder_.Write("Prefabs/Pong", R"({"root": {"children": [{"template": "Prefabs/Ping"}]}})");
    folder_.Write("Level", R"({"root": {"children": [{"template": "Prefabs/Volcano"}]}})");
    folder_.Write("Prefabs/Broken", R"({"root": {"components": [{"type": "Nope"}]}})");
    folder_.Write("Spawner",
                  R"({"root": {"components": [{"type": "Mover", "fields": {"spawn": "Prefabs/Broken"}}]}})");

    // A spawn field instances nothing during loading, yet its key is still followed to look for
    // cycles, so a template that spawns itself is refused.
    std::string error = Refusal("Prefabs/Volcano");
    EXPECT_NE(error.find("/root/components/0/fields/spawn: template key \"Prefabs/Volcano\": nesting cycle: "
                         "Prefabs/Volcano -> Prefabs/Volcano"),
              std::string::npos)
        << error;
    // The cycle here mixes both kinds of link: Ping names Pong in a field, and Pong nests Ping as
    // a child.
    error = Refusal("Prefabs/Ping");
    EXPECT_NE(error.find("nesting cycle: Prefabs/Ping -> Prefabs/Pong -> Prefabs/Ping"), std::string::npos)
        << error;
    // Level is not part of the cycle; it is refused because the Volcano it nests is.
    error = Refusal("Level");
    EXPECT_NE(error.find("nesting cycle"), std::string::npos) << error;
    // Only a path back to the loading template counts against a spawn key. Prefabs/Broken exists
    // but has an unknown component type, and that does not stop Spawner from loading.
    EXPECT_TRUE(library_.Load("Spawner")) << "a broken spawned template is reported when it is first used";
}

TEST_F(TemplateLibraryTest, TheOwnersContentCheckRefusesOnEveryLoadBeforeCaching) {
    folder_.Write("Level/Empty", R"({"root": {}})");
    folder_.Write("Prefabs/Empty", R"({"root": {}})");
    // The check gets the key and the parsed template, and returns a reason to refuse it. The
    // prefix "Level/" is six characters, and substr shortens its result for shorter keys instead
    // of failing. Nodes() includes the root, so a template with only a root has size 1 and falls
    // below 2.
    library_.SetContentCheck([](std::string_view key, const Template& loaded) {
        return key.substr(0, 6) == "Level/" && loaded.Nodes().size() < 2
                   ? std::string("a level needs children")
                   : std::string();
    });
    EXPECT_NE(Refusal("Level/Empty").find("a level needs children"), std::string::npos);
    // A refused template must not stay in the cache, or a later load could return it without
    // running the check.
    EXPECT_EQ(library_.Cached("Level/Empty"), nullptr);
    const engine::TemplateResult uncached = library_.LoadUncached("Level/Empty");
    EXPECT_FALSE(uncached);
    // Loading past the cache runs the same check, and the error is the check's own text with no
    // file or path added.
    EXPECT_EQ(uncached.error, "a level needs children");
    // The same content passes under another folder, because the check gives a reason only for keys
    // below "Level/".
    EXPECT_TRUE(library_.Load("Prefabs/Empty"));
}

TEST_F(TemplateLibraryTest, MissingOrBrokenNestedTemplatesRefuseTheOuterOne) {
    folder_.Write("Level", R"({"root": {"children": [{"template": "Prefabs/Ghost"}]}})");
    folder_.Write("Broken", R"({"root": {"children": [{"template": "Prefabs/Bad"}]}})");
    folder_.Write("Prefabs/Bad", R"({"root": {"components": [{"type": "Nope"}]}})");
    folder_.Write("Escape", R"({"root": {"children": [{"template": "../Level"}]}})");

    // The message has to name both ends: the node in the outer file that asked for the template,
    // and the nested file that could not be read.
    std::string error = Refusal("Level");
    EXPECT_NE(error.find("/root/children/0/template: cannot instance \"Prefabs/Ghost\""), std::string::npos)
        << error;
    EXPECT_NE(error.find("Ghost.json: cannot be read"), std::string::npos) << error;

    // A nested file that exists but is faulty passes its own path and reason up through the outer
    // error.
    error = Refusal("Broken");
    EXPECT_NE(error.find("Bad.json: /root/components/0/type: unknown component type \"Nope\""),
              std::string::npos)
        << error;

    // A key that climbs out of the template folder is refused as a key, which is a different
    // reason from a file that cannot be read.
    error = Refusal("Escape");
    EXPECT_NE(error.find("refused key"), std::string::npos) << error;
}

TEST_F(TemplateLibraryTest, TemplateKeyFieldsMustNameAnExistingTemplate) {
    folder_.Write("Prefabs/Line", R"({"root": {}})");
    folder_.Write("Good",
                  R"({"root": {"components": [{"type": "Mover", "fields": {"spawn": "Prefabs/Line"}}]}})");
    folder_.Write("Bad",
                  R"({"root": {"components": [{"type": "Mover", "fields": {"spawn": "Prefabs/Lime"}}]}})");

    EXPECT_TRUE(library_.Load("Good"));
    // A missing spawn target is caught when the template that names it is loaded, so a misspelt
    // key shows up before anything tries to spawn it. A target that exists but is faulty is
    // treated differently, as the Spawner case above shows.
    std::string error = Refusal("Bad");
    EXPECT_NE(error.find("/root/components/0/fields/spawn: no template \"Prefabs/Lime\""), std::string::npos)
        << error;
}

TEST_F(TemplateLibraryTest, LoadsByKeyAreCachedUntilUnloaded) {
    folder_.Write("Prefabs/Line", R"({"root": {"tag": "Old"}})");
    auto first = library_.Load("Prefabs/Line").value;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), "Line");
    // Equal pointers show that the second load returned the cached object and did not parse the
    // file again.
    EXPECT_EQ(library_.Load("Prefabs/Line").value, first);

    folder_.Write("Prefabs/Line", R"({"root": {"tag": "New"}})");
    // The file has already changed at this point; Unload makes the library forget its copy so that
    // the next load reads the new text.
    library_.Unload("Prefabs/Line");
    auto reloaded = library_.Load("Prefabs/Line").value;
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->Nodes().front().tag, "New");
    // Unload gives up only the library's share of the template. The shared pointer in first keeps
    // the old one alive and unchanged, so code still using it is not affected by a reload.
    EXPECT_EQ(first->Nodes().front().tag, "Old") << "holders keep the template they had";
}
