/*
 * Pins down when a world calls the hooks of its components, by letting a recording component write
 * each call into a journal and comparing the journal with the expected order. Awake and OnEnable
 * run as soon as an object is active and fully built, while Start and the frame hooks wait for a
 * tick. Destruction waits for the end of the frame. Most tests clear the journal after the setup,
 * so that only the calls under test remain in it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"
#include "engine/runtime/World.h"

using engine::GameObject;
using engine::World;
using Journal = std::vector<std::string>;

namespace {

int CountOf(const Journal& j, const std::string& entry) {
    return static_cast<int>(std::count(j.begin(), j.end(), entry));
}

}  // namespace

TEST(LifeCycle, FirstFrameRunsHooksInOrder) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    world.CreateObject("a").AddComponent<Recorder>(j, "a");
    // Adding a component to an active object wakes it on the spot. Start is left to the first
    // tick.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    j.clear();
    // 0.02 s is exactly one fixed step, hence the single FixedUpdate.
    world.Tick(0.02f);
    EXPECT_EQ(j, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(LifeCycle, FixedStepsFollowGameTime) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    world.CreateObject("a").AddComponent<Recorder>(j, "a");
    world.RunFor(1.0);
    // One second holds 50 fixed steps of 0.02 s and 60 frames, so some frames run no fixed step.
    EXPECT_EQ(CountOf(j, "a.FixedUpdate"), 50);
    EXPECT_EQ(CountOf(j, "a.Update"), 60);

    j.clear();
    world.Time().SetTimeScale(0);
    // Frames keep coming at the usual rate. Only game time, which drives the fixed steps, stands
    // still.
    world.RunFor(1.0);
    EXPECT_EQ(CountOf(j, "a.FixedUpdate"), 0) << "time scale 0 stops physics steps";
    EXPECT_EQ(CountOf(j, "a.Update"), 60);
}

TEST(LifeCycle, DeactivationDisablesChildrenAndReactivationDoesNotAwakeAgain) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    GameObject& parent = world.CreateObject("p");
    GameObject& child = world.CreateObject("c", &parent);
    child.AddComponent<Recorder>(j, "c");
    world.Tick(0.02f);
    j.clear();

    parent.SetActive(false);
    EXPECT_EQ(j, (Journal{"c.OnDisable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    world.Tick(0.02f);
    EXPECT_EQ(CountOf(j, "c.Update"), 0);

    j.clear();
    parent.SetActive(true);
    EXPECT_EQ(j, (Journal{"c.OnEnable"}));
}

TEST(LifeCycle, ComponentOnInactiveObjectWaitsForActivation) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    GameObject& o = world.CreateObject("o");
    o.SetActive(false);
    o.AddComponent<Recorder>(j, "o");
    EXPECT_TRUE(j.empty());
    o.SetActive(true);
    EXPECT_EQ(j, (Journal{"o.Awake", "o.OnEnable"}));
}

TEST(LifeCycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    GameObject& o = world.CreateObject("o");
    engine::Ref<GameObject> ref(&o);
    o.AddComponent<Recorder>(j, "o");
    world.Tick(0.02f);
    j.clear();

    world.Destroy(o);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    // The object still exists when this tick begins, but being marked for destruction already
    // keeps it out of Start, updates and fixed steps.
    world.Tick(0.02f);
    EXPECT_FALSE(ref);
    // The destroyed object gets no more frame hooks, only the farewell.
    EXPECT_EQ(j, (Journal{"o.OnDisable", "o.OnDestroy"}));
    EXPECT_EQ(world.Find("o"), nullptr);
}

TEST(LifeCycle, DestroyingAParentTakesItsChildren) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    GameObject& parent = world.CreateObject("p");
    GameObject& child = world.CreateObject("c", &parent);
    engine::Ref<GameObject> childRef(&child);
    child.AddComponent<Recorder>(j, "c");
    world.Destroy(parent);
    world.Tick(0.02f);
    EXPECT_FALSE(childRef);
    // The child is reached only through its parent, and its farewell must still come exactly once.
    EXPECT_EQ(CountOf(j, "c.OnDestroy"), 1);
    EXPECT_TRUE(world.Objects().empty());
}

TEST(LifeCycle, ObjectsCreatedDuringUpdateStartNextFrame) {
    struct Spawner : engine::Component {
        Journal* j = nullptr;
        bool done = false;
        void Update() override {
            if (!done) {
                done = true;
                GetWorld().CreateObject("late").AddComponent<Recorder>(*j, "late");
            }
        }
    };
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    // The pointer is set after AddComponent has returned, which is early enough because only
    // Update reads it.
    world.CreateObject("s").AddComponent<Spawner>().j = &j;
    world.Tick(0.02f);
    // Not even LateUpdate reaches the new object in the frame that created it, although that hook
    // comes after Update.
    EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable"}));
    j.clear();
    world.Tick(0.02f);
    EXPECT_EQ(j, (Journal{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

TEST(LifeCycle, ConstructionHoldsHooksUntilFinished) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    GameObject& root = world.CreateObjectUnderConstruction("root");
    GameObject& child = world.CreateObjectUnderConstruction("child", &root);
    root.AddComponent<Recorder>(j, "root");
    child.AddComponent<Recorder>(j, "child");
    EXPECT_TRUE(j.empty());
    // Finishing the root releases the whole tree, parent first: the root is awake and enabled
    // before the child's Awake runs.
    world.FinishConstruction(root);
    EXPECT_EQ(j, (Journal{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST(LifeCycle, FindSkipsInactiveAndDestroyedObjects) {
    World world;
    GameObject& a = world.CreateObject("twin");
    GameObject& b = world.CreateObject("twin");
    b.SetTag("Men");
    EXPECT_EQ(world.Find("twin"), &a);
    a.SetActive(false);
    EXPECT_EQ(world.Find("twin"), &b);
    EXPECT_EQ(world.FindWithTag("Men"), &b);
    world.Destroy(b);
    // No tick has run since Destroy, so lookups must already pass over an object that is only
    // marked.
    EXPECT_EQ(world.Find("twin"), nullptr);
}

TEST(LifeCycle, AnObjectDestroyedInItsOwnAwakeNeverStarts) {
    struct SelfDestruct : engine::Component {
        bool* started = nullptr;
        void Awake() override { GetWorld().Destroy(Object()); }
        void Start() override { *started = true; }
    };
    bool started = false;
    World world;
    // Construction holds Awake back until the pointer is set. On a plain object Awake would run,
    // and destroy the object, inside AddComponent.
    auto& o = world.CreateObjectUnderConstruction("o");
    o.AddComponent<SelfDestruct>().started = &started;
    world.FinishConstruction(o);
    world.Tick(0.02f);
    EXPECT_FALSE(started);
    EXPECT_EQ(world.Find("o"), nullptr);
}

// Hooks a class leaves empty are skipped after their first call: the
// ones it (or a class derived from it) fills must still run every frame.
TEST(LifeCycle, TheHooksAClassFillsRunEveryFrameBesideEmptyOnes) {
    struct LateOnly : engine::Component {
        int late = 0;
        void LateUpdate() override { ++late; }
    };
    // Inherits a filled LateUpdate and adds a FixedUpdate, so both its own and its base class's
    // hooks have to be found.
    struct FixedToo : LateOnly {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    World world;
    GameObject& o = world.CreateObject("o");
    auto& lateOnly = o.AddComponent<LateOnly>();
    auto& fixedToo = o.AddComponent<FixedToo>();
    world.RunFor(1.0);
    EXPECT_EQ(lateOnly.late, 60);
    EXPECT_EQ(fixedToo.late, 60);
    EXPECT_EQ(fixedToo.fixed, 50);

    fixedToo.SetEnabled(false);
    world.RunFor(0.5);
    fixedToo.SetEnabled(true);
    world.RunFor(0.5);
    // The half second switched off adds nothing: 60 + 30 = 90 late updates, and 50 + 25 = 75 fixed
    // steps.
    EXPECT_EQ(fixedToo.late, 90) << "switching a component off and on keeps its hooks";
    EXPECT_EQ(fixedToo.fixed, 75);
}
