/*
 * Checks the live objects that Template::Instantiate builds from JSON: the tree, field values,
 * references and nested templates. Text that stands alone goes through Parse; text that names
 * other templates is written to folder_ and loaded through library_, which can find them. The
 * template is then instantiated in world_ and the objects are compared with the file. Mover's
 * AtAwake members show what a component could already see when its Awake ran.
 */
#include <gtest/gtest.h>

#include <string>

#include "TemplateTestComponents.h"
#include "engine/log/Log.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/TemplateLibrary.h"
#include "engine/runtime/World.h"

using engine::Color;
using engine::ComponentRegistry;
using engine::GameObject;
using engine::Template;
using engine::TemplateLibrary;
using engine::Vec2;
using engine::World;
using templatetest::Gender;
using templatetest::Marker;
using templatetest::Mover;
using templatetest::TemplateFolder;

namespace {

class TemplateInstantiateTest : public ::testing::Test {
protected:
    // The component types are registered in the body, after library_ has been built with
    // registry_. Tests that load a Mover through library_ therefore need it to see types added
    // later, so it can't work from a copy of the registry taken at construction.
    TemplateInstantiateTest() : library_(folder_.Root(), registry_) {
        templatetest::RegisterTestComponents(registry_);
    }

    std::shared_ptr<const Template> Parse(const char* json, const char* name = "Level") {
        auto result = Template::Parse(json, name, registry_);
        // This check can't be an ASSERT, which needs a function returning void. After a failed
        // parse the test therefore goes on with the value of the failed result.
        EXPECT_TRUE(result) << result.error;
        return result.value;
    }
    std::shared_ptr<const Template> Load(const std::string& key) {
        auto result = library_.Load(key);
        EXPECT_TRUE(result) << result.error;
        return result.value;
    }

    // The order matters: library_ is built from the two members above it, and world_ comes last so
    // that its objects are destroyed before the library and the registry.
    ComponentRegistry registry_;
    TemplateFolder folder_;
    TemplateLibrary library_;
    World world_;
};

// The root has no "name" because a root is named after its file, here the name given to Parse.
// Door is inactive and Knob is not marked, which separates an object's own state from the
// inherited one.
const char* kTree = R"({"root": {
    "tag": "Level", "position": [1, 2], "rotation": 90, "scale": [2, 2],
    "children": [
        {"name": "Man", "tag": "Men", "layer": "Player", "position": [3, 0]},
        {"name": "Door", "active": false, "children": [{"name": "Knob"}]}
    ]}})";

}  // namespace

TEST_F(TemplateInstantiateTest, BuildsTheTreeNamedAfterTheFile) {
    auto level = Parse(kTree, "Level_3");
    GameObject& root = level->Instantiate(world_);
    EXPECT_EQ(root.Name(), "Level_3(Clone)");
    EXPECT_EQ(root.Tag(), "Level");
    EXPECT_EQ(root.GetTransform().Position(), (Vec2{1, 2}));
    EXPECT_FLOAT_EQ(root.GetTransform().Rotation(), 90);
    ASSERT_EQ(root.Children().size(), 2u);

    GameObject& man = *root.Children()[0];
    EXPECT_EQ(man.Name(), "Man");
    EXPECT_TRUE(man.CompareTag("Men"));
    EXPECT_EQ(man.Layer(), engine::Layers::NameToLayer("Player"));
    EXPECT_NEAR(man.GetTransform().Position().x, 1, 1e-4);  // 90° and scale 2: local (3, 0) → (1, 2) + (0, 6)
    EXPECT_NEAR(man.GetTransform().Position().y, 8, 1e-4);

    GameObject& door = *root.Children()[1];
    EXPECT_FALSE(door.ActiveSelf());
    EXPECT_EQ(door.Children()[0]->Name(), "Knob");
    // Knob has no "active" key of its own; it is off because its parent Door is.
    EXPECT_FALSE(door.Children()[0]->ActiveInHierarchy());
}

TEST_F(TemplateInstantiateTest, PositionIsWorldSpaceEvenUnderAParent) {
    auto level = Parse(kTree);
    GameObject& holder = world_.CreateObject("Holder");
    holder.GetTransform().SetPosition({10, 10});

    GameObject& kept = level->Instantiate(world_, &holder);
    EXPECT_EQ(kept.Parent(), &holder);
    EXPECT_EQ(kept.GetTransform().LocalPosition(), (Vec2{1, 2}))
        << "without a position the file's stays, local";

    // The position given here is in world space: (4, -4) under a holder at (10, 10) means a local
    // position of (-6, -14). The file's (1, 2) is replaced, not added.
    GameObject& placed = Instantiate(world_, *level, Vec2{4, -4}, &holder);
    EXPECT_EQ(placed.Parent(), &holder);
    EXPECT_EQ(placed.GetTransform().Position(), (Vec2{4, -4}));
    EXPECT_FLOAT_EQ(placed.GetTransform().Rotation(), 90) << "rotation stays the file's";
}

TEST_F(TemplateInstantiateTest, DecodesEveryFieldKind) {
    auto level = Parse(R"({"root": {"id": "me", "components": [{"type": "Mover", "fields": {
        "speed": 2.5, "laps": -3, "loop": true, "weight": 0.125, "label": "风",
        "offset": [1.5, -2], "tint": "#FF000080", "gender": "Girl",
        "path": [[0, 0], [1, 1]], "steps": [], "target": null, "leader": {"ref": "me"}, "stops": [{"ref": "me"}]
    }}]}})");
    Mover& m = *level->Instantiate(world_).GetComponent<Mover>();
    EXPECT_FLOAT_EQ(m.speed, 2.5f);
    EXPECT_EQ(m.laps, -3);
    EXPECT_TRUE(m.loop);
    EXPECT_DOUBLE_EQ(m.weight, 0.125);
    EXPECT_EQ(m.label, "风");
    EXPECT_EQ(m.offset, (Vec2{1.5f, -2}));
    // The last two digits are alpha: hexadecimal 80 is 128, so the channel is 128 / 255, about
    // 0.5.
    EXPECT_EQ(m.tint, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(m.gender, Gender::Girl);
    EXPECT_EQ(m.path, (std::vector<Vec2>{{0, 0}, {1, 1}}));
    EXPECT_TRUE(m.steps.empty());
    EXPECT_FALSE(m.target);
    // One id can serve both kinds of reference, and the field's type decides which: leader gets
    // the Mover on the object "me", while stops gets the object itself.
    EXPECT_EQ(m.leader.Get(), &m);
    ASSERT_EQ(m.stops.size(), 1u);
    EXPECT_EQ(m.stops[0].Get(), &m.Object());

    auto other = Parse(
        R"({"root": {"components": [{"type": "Mover", "fields": {"gender": 2, "tint": [0, 0.5, 1, 1]}}]}})");
    Mover& o = *other->Instantiate(world_).GetComponent<Mover>();
    EXPECT_EQ(o.gender, Gender::Other) << "an enum also takes the integer of a value";
    EXPECT_EQ(o.tint, (Color{0, 0.5f, 1, 1}));
}

TEST_F(TemplateInstantiateTest, FieldsAndReferencesAreSetBeforeAwake) {
    // The reference points forward in the tree, to a component not yet built when the root is.
    auto level = Parse(R"({"root": {
        "components": [{"type": "Mover", "fields": {"speed": 4, "target": {"ref": "toilet"}, "leader": {"ref": "girl"}}}],
        "children": [{"id": "toilet", "name": "Toilet"}, {"id": "girl", "components": [{"type": "Marker"}, {"type": "Mover"}]}]
    }})");
    // Instantiate has to build the whole tree, set the fields and resolve the references before it
    // runs the first Awake. If it woke each object as it was built, the root's Mover would see
    // neither Toilet nor the other Mover, since both belong to later children.
    GameObject& root = level->Instantiate(world_);
    Mover& m = *root.GetComponent<Mover>();
    EXPECT_EQ(m.awakeCount, 1);
    EXPECT_FLOAT_EQ(m.speedAtAwake, 4);
    EXPECT_EQ(m.targetAtAwake, root.FindChild("Toilet"));
    EXPECT_EQ(m.leaderAtAwake, root.Children()[1]->GetComponent<Mover>())
        << "the first Mover, past the Marker";
}

TEST_F(TemplateInstantiateTest, EachInstanceReferencesItsOwnObjects) {
    auto level = Parse(R"({"root": {"components": [{"type": "Mover", "fields": {"target": {"ref": "t"}}}],
                                    "children": [{"id": "t"}]}})");
    GameObject& a = level->Instantiate(world_);
    GameObject& b = level->Instantiate(world_);
    // Ids are resolved anew for each instance. If the template kept the resolved pointers, the
    // second instance would point into the first one's tree.
    EXPECT_EQ(a.GetComponent<Mover>()->target.Get(), a.Children()[0]);
    EXPECT_EQ(b.GetComponent<Mover>()->target.Get(), b.Children()[0]);
}

TEST_F(TemplateInstantiateTest, InactiveObjectsWakeWhenActivated) {
    auto level = Parse(
        R"({"root": {"children": [{"active": false, "components": [{"type": "Mover", "fields": {"speed": 1}}]}]}})");
    GameObject& child = *level->Instantiate(world_).Children()[0];
    Mover& m = *child.GetComponent<Mover>();
    // The component exists and has its fields, but Awake waits until its object is first
    // activated.
    EXPECT_EQ(m.awakeCount, 0);
    child.SetActive(true);
    EXPECT_EQ(m.awakeCount, 1);
    EXPECT_FLOAT_EQ(m.speedAtAwake, 1);
}

TEST_F(TemplateInstantiateTest, NestedTemplatesTakeOverridesAndKeepTheirIdsToThemselves) {
    // Both files use the id "hand": nested ids are scoped to their file.
    folder_.Write("Prefabs/Man", R"({"root": {"tag": "Men", "position": [9, 9],
        "components": [{"type": "Mover", "fields": {"speed": 3, "target": {"ref": "hand"}}}],
        "children": [{"id": "hand", "name": "Hand"}]}})");
    folder_.Write("Level", R"({"root": {
        "components": [{"type": "Mover", "fields": {"leader": {"ref": "second"}, "target": {"ref": "hand"}}}],
        "children": [
            {"id": "hand", "name": "LevelHand"},
            {"template": "Prefabs/Man"},
            {"id": "second", "template": "Prefabs/Man", "name": "Runner", "position": [1, 0], "tag": "Girl", "active": false}
        ]}})");
    // The two nested nodes use the same file with different overrides. The first takes everything
    // from Prefabs/Man; the second replaces name, position, tag and active state but keeps the
    // components, so its speed is still 3. Both must find their own Hand, not the LevelHand that
    // the outer file calls "hand".
    GameObject& root = Load("Level")->Instantiate(world_);
    ASSERT_EQ(root.Children().size(), 3u);
    GameObject& first = *root.Children()[1];
    GameObject& second = *root.Children()[2];

    // The nested root gets no "(Clone)" suffix, unlike the root of an instantiated template.
    EXPECT_EQ(first.Name(), "Man") << "a nested root is named after its file";
    EXPECT_EQ(first.Tag(), "Men");
    EXPECT_EQ(first.GetTransform().LocalPosition(), (Vec2{9, 9}));
    EXPECT_EQ(first.GetComponent<Mover>()->target.Get(), first.FindChild("Hand"));

    EXPECT_EQ(second.Name(), "Runner");
    EXPECT_EQ(second.Tag(), "Girl");
    EXPECT_FALSE(second.ActiveSelf());
    EXPECT_EQ(second.GetTransform().LocalPosition(), (Vec2{1, 0}));
    EXPECT_EQ(second.GetComponent<Mover>()->target.Get(), second.FindChild("Hand"));
    EXPECT_FLOAT_EQ(second.GetComponent<Mover>()->speed, 3);

    // The outer file's "hand" is LevelHand, although two nested files bring in the same id. The id
    // "second" leads to a Mover that only the nested file declares.
    Mover& outer = *root.GetComponent<Mover>();
    EXPECT_EQ(outer.target.Get(), root.FindChild("LevelHand"));
    EXPECT_EQ(outer.leader.Get(), second.GetComponent<Mover>())
        << "an id on the nesting node names the nested root";
}

TEST_F(TemplateInstantiateTest, TemplateKeysResolveThroughTheLibraryWhenUsed) {
    folder_.Write("Prefabs/Line",
                  R"({"root": {"components": [{"type": "Marker", "fields": {"value": 7}}]}})");
    folder_.Write("Drawer",
                  R"({"root": {"components": [{"type": "Mover", "fields": {"spawn": "Prefabs/Line"}}]}})");
    Mover& drawer = *Load("Drawer")->Instantiate(world_).GetComponent<Mover>();
    // The field holds a key rather than a built object; Get turns it into a template when the
    // component asks for it.
    EXPECT_EQ(drawer.spawn.Key(), "Prefabs/Line");

    auto line = drawer.spawn.Get();
    ASSERT_TRUE(line);
    GameObject& made = line->Instantiate(world_, Vec2{0, 0});
    // The name comes from the last part of the key, so the "Prefabs/" folder is dropped.
    EXPECT_EQ(made.Name(), "Line(Clone)");
    EXPECT_EQ(made.GetComponent<Marker>()->value, 7);
}
