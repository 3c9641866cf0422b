/*
 * Drives pointer and key input through whole frames and compares what components receive with an
 * exact expected journal. A gesture enters in one of two ways: the scripted finger plays it and
 * runs the frames itself, while samples given to the Push calls are routed by the Tick that
 * follows. During that tick the input system picks a collider for a press, and the recorder
 * components on its object append to a shared journal. Because the tests mostly compare the
 * journal as a whole, an extra, lost or reordered call fails them just as a wrong position does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/runtime/World.h"

using engine::GameObject;
using engine::PointerEvent;
using engine::Vec2;
using Journal = std::vector<std::string>;

namespace {

// Writes "<object>.Down(x,y)" and so on, positions in world units.
class PointerRecorder : public engine::Component {
public:
    explicit PointerRecorder(Journal& journal) : journal_(journal) {}
    void OnPointerDown(const PointerEvent& e) override { Note("Down", e); }
    void OnPointerDrag(const PointerEvent& e) override { Note("Drag", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("Up", e); }

private:
    void Note(const char* kind, const PointerEvent& e) {
        // snprintf cuts the text to the buffer instead of overrunning it. %g prints six
        // significant digits, so 0.2f appears as 0.2 and 3.0f as 3, which is what lets the
        // expected strings be written so plainly.
        char at[48];
        std::snprintf(at, sizeof at, "(%g,%g)", e.worldPosition.x, e.worldPosition.y);
        journal_.push_back(Object().Name() + "." + kind + at);
    }
    Journal& journal_;
};

// Notes the pointer state each frame hook sees: "P" pressed, "H" held, "R" released.
class StateRecorder : public engine::Component {
public:
    // Both references are kept, not copied, so the input system and the journal must outlive the
    // frames in which this component updates.
    StateRecorder(const engine::InputSystem& input, Journal& journal) : input_(input), journal_(journal) {}
    void Update() override {
        const engine::PointerState& p = input_.Pointer();
        // One entry is added per Update, even when no flag is set, so the index in the journal is
        // the frame number and an idle frame shows up as an empty string.
        journal_.push_back(std::string(p.pressedThisFrame ? "P" : "") + (p.held ? "H" : "") +
                           (p.releasedThisFrame ? "R" : ""));
    }

private:
    const engine::InputSystem& input_;
    Journal& journal_;
};

// Members are initialised in the order they are declared. The world has to come first because both
// systems and the finger are constructed from it, and the input tests rely on the physics system
// for colliders to pick.
struct InputWorld {
    engine::World world;
    engine::PhysicsSystem& physics = world.AddSystem<engine::PhysicsSystem>(world);
    engine::InputSystem& input = world.AddSystem<engine::InputSystem>(world);
    engine::ScriptedPointer finger{world};
    Journal journal;

    // The collider is a trigger, so objects placed on top of each other are not pushed apart by
    // physics. The recorder sits on the same object as the collider, which is where pointer calls
    // are delivered.
    GameObject& Pressable(const std::string& name, Vec2 at, float radius = 0.5f) {
        GameObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& c = o.AddComponent<engine::CircleCollider>();
        c.SetRadius(radius);
        c.SetIsTrigger(true);
        o.AddComponent<PointerRecorder>(journal);
        return o;
    }
    int Count(const std::string& prefix) const {
        // rfind with start position 0 can match only at the beginning of the string, so this is a
        // prefix test: "Men.Down" counts "Men.Down(0,0)" whatever the position is.
        return static_cast<int>(std::count_if(journal.begin(), journal.end(),
                                              [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
    }
};

// The press at x = 0.2 lies inside the man's radius of 0.5 and binds the gesture to him. At (3,0)
// the finger is at the girl's centre, yet the drag and the release still go to the man: the pick
// happens on the press and is not repeated until the next one.
TEST(PointerRouting, PressGoesToTheColliderUnderTheFingerAndDragAndReleaseFollowIt) {
    InputWorld w;
    w.Pressable("Men", {0, 0});
    w.Pressable("Girl", {3, 0});
    w.finger.Press({0.2f, 0});
    w.finger.MoveThrough({{1, 0}, {3, 0}});  // off the man, over the girl
    w.finger.Release();
    EXPECT_EQ(w.journal, (Journal{"Men.Down(0.2,0)", "Men.Drag(1,0)", "Men.Drag(3,0)", "Men.Up(3,0)"}));
    EXPECT_EQ(w.input.PressedObject(), nullptr);
}

TEST(PointerRouting, DragArrivesEveryFrameWhileHeldEvenWithoutMovement) {
    InputWorld w;
    w.Pressable("Men", {0, 0});
    w.finger.Press({0, 0});
    w.finger.MoveThrough({{0.1f, 0}, {0.2f, 0}}, 3);
    w.finger.Hold(2);
    w.finger.Release();
    EXPECT_EQ(w.Count("Men.Down"), 1);
    // Two points held for 3 frames each give 6 drags, and Hold(2) adds 2 more, making 8.
    EXPECT_EQ(w.Count("Men.Drag"), 8);
    // Entry 0 is the press and entries 1 to 3 are the frames at 0.1, so index 3 is the last frame
    // of the first point and index 4 the first frame of the second. This pins the order that the
    // count alone would miss.
    EXPECT_EQ(w.journal[3], "Men.Drag(0.1,0)");
    EXPECT_EQ(w.journal[4], "Men.Drag(0.2,0)");
    EXPECT_EQ(w.Count("Men.Up"), 1);
}

TEST(PointerRouting, PressOnEmptySpaceGoesNowhereEvenWhenDraggedOverACollider) {
    InputWorld w;
    w.Pressable("Men", {0, 0});
    // The finger goes down at (5,5), far outside the man's radius, and then moves over his centre.
    // An empty pick stays empty for the whole gesture, including its release.
    w.finger.Drag({5, 5}, {{0, 0}, {0.1f, 0}});
    EXPECT_TRUE(w.journal.empty());
    w.finger.Press({0, 0});
    EXPECT_EQ(w.journal, (Journal{"Men.Down(0,0)"})) << "the next press picks again";
}

// The man is created after the toilet and both contain (0,0), so he wins the first press. The
// point (0.8,0) is beyond his radius of 0.5 but within the toilet's 1.0. With the mask set, the
// man is no longer a candidate and the same point (0,0) falls through to the toilet.
TEST(PointerRouting, OfOverlappingCollidersTheNewestIsPickedWithinThePickMask) {
    InputWorld w;
    GameObject& toilet = w.Pressable("Toilet", {0, 0}, 1.0f);
    toilet.SetLayer(engine::Layers::Register("Toilet"));
    GameObject& men = w.Pressable("Men", {0, 0});
    men.SetLayer(engine::Layers::Register("Player"));
    w.finger.Press({0, 0});
    w.finger.Release();
    w.finger.Press({0.8f, 0});  // outside the man, inside the toilet
    w.finger.Release();
    w.input.SetPickMask(engine::Layers::Mask({"Toilet"}));
    w.finger.Press({0, 0});
    w.finger.Release();
    EXPECT_EQ(w.journal, (Journal{"Men.Down(0,0)", "Men.Up(0,0)", "Toilet.Down(0.8,0)", "Toilet.Up(0.8,0)",
                                  "Toilet.Down(0,0)", "Toilet.Up(0,0)"}));
}

// The six entries are one idle tick, the press frame, two frames at (1,1), the release frame and
// another idle tick. Pressed and held are set together in the first frame of the gesture, while
// the release frame no longer counts as held. The last position remains readable after the finger
// is lifted.
TEST(PointerRouting, PointerStateFlagsLastOneFrameAndHeldLastsTheGesture) {
    InputWorld w;
    Journal states;
    w.world.CreateObject("Watcher").AddComponent<StateRecorder>(w.input, states);
    w.world.Tick(1.0f / 60);
    w.finger.Press({0, 0});
    w.finger.MoveThrough({{1, 1}}, 2);
    w.finger.Release();
    w.world.Tick(1.0f / 60);
    EXPECT_EQ(states, (Journal{"", "PH", "H", "H", "R", ""}));
    EXPECT_EQ(w.input.Pointer().worldPosition, (Vec2{1, 1}));
}

TEST(PointerRouting, ScreenPositionsGoThroughTheCameraMapping) {
    InputWorld w;
    w.Pressable("Men", {2, 1});
    // 100 pixels per unit, y down, origin at (540, 960).
    w.input.SetScreenMapping(
        [](Vec2 s) {
            // Screen to world: (740, 860) becomes ((740 - 540) / 100, (960 - 860) / 100) = (2, 1),
            // the man's centre.
            return Vec2{(s.x - 540) / 100, (960 - s.y) / 100};
        },
        [](Vec2 p) {
            // The exact inverse of the function above. The two must agree, since scripted gestures
            // are given in world units: world (3, 1) corresponds to screen (840, 860) and has to
            // come back as (3, 1).
            return Vec2{p.x * 100 + 540, 960 - p.y * 100};
        });
    w.input.PushPointerDown({740, 860});
    w.world.Tick(1.0f / 60);
    EXPECT_EQ(w.journal, (Journal{"Men.Down(2,1)"}));
    EXPECT_EQ(w.input.Pointer().screenPosition, (Vec2{740, 860}));
    w.finger.MoveThrough({{3, 1}});
    w.finger.Release();
    EXPECT_EQ(w.journal.back(), "Men.Up(3,1)") << "scripted gestures aim in world units";
}

// Four samples queued before one tick are each handled in turn, so a complete tap is not lost when
// it fits between two frames. The second press on the girl first closes the open one with an Up at
// its own last point (3,0), not at the new point (3,0.1), which keeps every Down paired with one
// Up.
TEST(PointerRouting, SamplesWithinOneFrameAreRoutedInOrder) {
    InputWorld w;
    w.Pressable("Men", {0, 0});
    w.Pressable("Girl", {3, 0});
    w.input.PushPointerDown({0, 0});
    w.input.PushPointerUp({0, 0});
    w.input.PushPointerDown({3, 0});
    w.input.PushPointerDown({3, 0.1f});  // a press without release: the first is closed
    w.world.Tick(1.0f / 60);
    EXPECT_EQ(w.journal, (Journal{"Men.Down(0,0)", "Men.Up(0,0)", "Girl.Down(3,0)", "Girl.Up(3,0)",
                                  "Girl.Down(3,0.1)"}));
    w.input.PushPointerUp({9, 9});
    w.input.PushPointerUp({9, 9});  // a stray release is ignored
    w.world.Tick(1.0f / 60);
    EXPECT_EQ(w.journal.back(), "Girl.Up(9,9)");
    // Five entries from the first tick plus a single Up make six; the second release finds no open
    // press and adds nothing.
    EXPECT_EQ(w.journal.size(), 6u);
}

TEST(PointerRouting, APressedObjectDestroyedMidGestureGetsNothingMore) {
    InputWorld w;
    GameObject& men = w.Pressable("Men", {0, 0});
    w.finger.Press({0, 0});
    // Destroyed while it holds the press. The later frames must drop the target rather than call
    // into it, so neither a drag nor an Up follows.
    w.world.Destroy(men);
    w.finger.MoveThrough({{1, 0}});
    w.finger.Release();
    EXPECT_EQ(w.journal, (Journal{"Men.Down(0,0)"}));
}

// Back also counts as a key press, but an ordinary key does not count as back. Both flags are
// cleared by the next tick.
TEST(PointerRouting, BackAndKeyPressesLastOneFrame) {
    InputWorld w;
    w.input.PushBackPressed();
    w.world.Tick(1.0f / 60);
    EXPECT_TRUE(w.input.BackPressed());
    EXPECT_TRUE(w.input.AnyKeyPressed());
    w.world.Tick(1.0f / 60);
    EXPECT_FALSE(w.input.BackPressed());
    w.input.PushKeyPressed();
    w.world.Tick(1.0f / 60);
    EXPECT_TRUE(w.input.AnyKeyPressed());
    EXPECT_FALSE(w.input.BackPressed());
}

TEST(PointerRouting, AScriptedGestureWithoutAnInputSystemSaysSo) {
    engine::World world;
    engine::ScriptedPointer finger(world);
    // The capture has to exist before the press, or the error would be logged with nothing
    // collecting it.
    engine::LogCapture log;
    finger.Press({0, 0});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "ScriptedPointer: the world has no InputSystem; the gesture is not played"));
    // A scripted press normally runs a frame; here the gesture is refused before any frame is run.
    EXPECT_EQ(world.Time().FrameCount(), 0);
}

}  // namespace

// A flick between two frames: the press is routed where the finger went
// down (a hook reading Pointer() sees that point), then each move is a drag.
TEST(PointerRouting, EveryMoveWithinAFrameIsADragAtItsOwnPoint) {
    InputWorld w;
    w.Pressable("Men", {0, 0});
    Journal seen;
    // Reads the position from the input system inside the hook instead of from the event, to show
    // that the shared pointer state is advanced sample by sample and not set to the frame's final
    // point beforehand.
    struct PointerReader : engine::Component {
        PointerReader(const engine::InputSystem& input, Journal& seen) : input_(input), seen_(seen) {}
        void OnPointerDown(const PointerEvent&) override { Note(); }
        void OnPointerDrag(const PointerEvent&) override { Note(); }
        void Note() {
            char at[48];
            std::snprintf(at, sizeof at, "(%g,%g)%s", input_.Pointer().worldPosition.x,
                          input_.Pointer().worldPosition.y, input_.Pointer().held ? "H" : "");
            seen_.push_back(at);
        }
        const engine::InputSystem& input_;
        Journal& seen_;
    };
    w.world.Find("Men")->AddComponent<PointerReader>(w.input, seen);
    w.input.PushPointerDown({0, 0});
    w.input.PushPointerMove({4, 0});
    w.input.PushPointerMove({8, 0});
    w.world.Tick(1.0f / 60);
    EXPECT_EQ(w.journal, (Journal{"Men.Down(0,0)", "Men.Drag(4,0)", "Men.Drag(8,0)"}));
    EXPECT_EQ(seen, (Journal{"(0,0)H", "(4,0)H", "(8,0)H"}));
    EXPECT_EQ(w.input.Pointer().worldPosition, (Vec2{8, 0})) << "the frame ends where the finger is";

    w.world.Tick(1.0f / 60);  // still, held: one drag
    w.input.PushPointerMove({9, 0});
    w.input.PushPointerUp({10, 0});
    w.world.Tick(1.0f / 60);
    // A frame with moves gets one drag per move and no additional one; the still frame repeats
    // (8,0) once. In the last frame the release at (10,0) yields only an Up, without a drag to
    // that point.
    EXPECT_EQ(w.journal, (Journal{"Men.Down(0,0)", "Men.Drag(4,0)", "Men.Drag(8,0)", "Men.Drag(8,0)",
                                  "Men.Drag(9,0)", "Men.Up(10,0)"}));
}
