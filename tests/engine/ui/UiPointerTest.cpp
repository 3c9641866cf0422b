/*
 * Drives presses, drags and releases through UiSystem and checks which element reacts. Most tests
 * use the UiPointer fixture, which has no input system and calls PressAt, DragTo and ReleaseAt
 * directly; its buttons append their names to a shared list, so one comparison shows both which
 * buttons clicked and in what order. ScrollList adds a scrolling list on top of that. The last
 * test wires a real InputSystem and a physics collider together to see who gets a press first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiCommandReceiver.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

using engine::Button;
using engine::GameObject;
using engine::UiSystem;
using engine::Vec2;

namespace {

// The world has to be declared before the system and the scene, because members are initialised in
// declaration order and both are built from it. The null argument stands where the routing test
// passes its InputSystem.
class UiPointer : public ::testing::Test {
protected:
    UiPointer() : ui(world.AddSystem<UiSystem>(world, nullptr)), scene(world) {}

    Button& MakeButton(GameObject& parent, const std::string& name, Vec2 topLeft, Vec2 size) {
        GameObject& box = scene.Box(parent, name, topLeft, size);
        Button& button = box.AddComponent<Button>();
        // The name is captured by value: callers pass temporaries such as "Row3", which are gone
        // long before the click.
        button.OnClick().Subscribe([this, name] { clicks.push_back(name); });
        return button;
    }

    void Tap(Vec2 at) {
        ui.PressAt(at);
        ui.ReleaseAt(at);
    }

    engine::World world;
    UiSystem& ui;
    UiTestScene scene;
    std::vector<std::string> clicks;
};

// Play covers x 100 to 400 and y 100 to 220, so 600 is well outside while the slide from (110,
// 110) to (390, 210) stays within it.
TEST_F(UiPointer, ClickNeedsAPressAndAReleaseInsideAnInteractableButton) {
    GameObject& canvas = scene.MakeCanvas();
    Button& play = MakeButton(canvas, "Play", {100, 100}, {300, 120});
    struct Gesture {
        const char* what;
        Vec2 press, release;
        bool interactable;
        bool clicks;
    };
    const Gesture gestures[] = {
        {"tap inside", {200, 150}, {200, 150}, true, true},
        {"slide within the button", {110, 110}, {390, 210}, true, true},
        {"press inside, release outside", {200, 150}, {600, 150}, true, false},
        {"press outside, release inside", {600, 150}, {200, 150}, true, false},
        {"not interactable", {200, 150}, {200, 150}, false, false},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.what);
        // The button and the list are shared by all rows, so the list is emptied to count this
        // gesture alone.
        clicks.clear();
        play.SetInteractable(g.interactable);
        ui.PressAt(g.press);
        ui.DragTo(g.release);
        ui.ReleaseAt(g.release);
        EXPECT_EQ(g.clicks ? 1u : 0u, clicks.size());
    }
}

TEST_F(UiPointer, ButtonMadeNonInteractableWhileHeldDoesNotClick) {
    GameObject& canvas = scene.MakeCanvas();
    Button& play = MakeButton(canvas, "Play", {100, 100}, {300, 120});
    ui.PressAt({200, 150});
    // The press was accepted while the button was still enabled, so the release has to look at the
    // flag again.
    play.SetInteractable(false);
    ui.ReleaseAt({200, 150});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiPointer, PressedButtonShrinksAndComesBackToItsSize) {
    GameObject& canvas = scene.MakeCanvas();
    Button& play = MakeButton(canvas, "Play", {100, 100}, {300, 120});
    ui.PressAt({200, 150});
    EXPECT_LT(play.Object().GetTransform().LocalScale().x, 1.0f);
    EXPECT_NE(engine::Color::White(), play.CurrentTint(true));
    ui.ReleaseAt({200, 150});
    // Exact equality is intended: the scale must return to 1, not drift a little with each press.
    EXPECT_EQ((Vec2{1, 1}), play.Object().GetTransform().LocalScale());
    EXPECT_EQ(engine::Color::White(), play.CurrentTint(true));
}

TEST_F(UiPointer, PopupAboveBlocksTheScreenBelowEvenOutsideItsPanel) {
    GameObject& canvas = scene.MakeCanvas();
    GameObject& screen = scene.Stretched(canvas, "Home");
    MakeButton(screen, "Play", {100, 1500}, {400, 200});
    // Made by hand, not with Stretched, so the popup itself has no image and it is the "Dim" child
    // that catches presses outside Close.
    GameObject& popup = world.CreateObject("Popup", &canvas);
    popup.AddComponent<engine::RectTransform>().Stretch();
    scene.Stretched(popup, "Dim");
    MakeButton(popup, "Close", {700, 300}, {150, 150});

    Tap({300, 1600});  // on Play, under the dimmer
    Tap({760, 360});
    EXPECT_EQ((std::vector<std::string>{"Close"}), clicks);

    // An inactive popup must take its dimmer out of hit testing too; the same tap now gets through
    // to Play.
    popup.SetActive(false);
    Tap({300, 1600});
    EXPECT_EQ((std::vector<std::string>{"Close", "Play"}), clicks);
}

// Top is created first, so creation order alone would not put it in front; its sorting order of 5
// does. Its button ends at x 200, which leaves (400, 100) to the lower canvas.
TEST_F(UiPointer, HigherSortingCanvasAndLaterSiblingAreOnTop) {
    GameObject& top = scene.MakeCanvas("Top", 5);
    GameObject& bottom = scene.MakeCanvas("Bottom", 0);
    MakeButton(top, "OnTop", {0, 0}, {200, 200});
    MakeButton(bottom, "Below", {0, 0}, {200, 200});
    MakeButton(bottom, "Later", {300, 0}, {200, 200});
    // The children were Below 0, Later 1, Earlier 2. Moving Earlier to index 1 pushes Later to 2,
    // the last place, which is drawn and hit on top.
    MakeButton(bottom, "Earlier", {300, 0}, {200, 200}).Object().SetSiblingIndex(1);
    Tap({100, 100});
    Tap({400, 100});
    EXPECT_EQ((std::vector<std::string>{"OnTop", "Later"}), clicks);
}

TEST_F(UiPointer, LabelsAndGroupsThatLetPressesThroughDoNotBlock) {
    GameObject& canvas = scene.MakeCanvas();
    Button& play = MakeButton(canvas, "Play", {0, 0}, {400, 400});
    // The label covers the whole button, so every tap on Play also lands on the text.
    scene.Pinned(play.Object(), "Label", {0, 0}, {400, 400})
        .Object()
        .AddComponent<engine::UiText>()
        .SetText("开始");
    GameObject& overlay = scene.Stretched(canvas, "Toast");
    // The overlay has an image across the full canvas and sits after Play; without this setting it
    // would swallow the tap.
    overlay.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
    Tap({200, 200});
    EXPECT_EQ((std::vector<std::string>{"Play"}), clicks);
    // Only the overlay lies at this point, so a null result shows that it is skipped and not
    // merely passed on to something below.
    EXPECT_EQ(nullptr, ui.Raycast({900, 900}));
}

TEST_F(UiPointer, NonInteractableGroupStillBlocksButNothingClicks) {
    GameObject& canvas = scene.MakeCanvas();
    GameObject& panel = scene.Stretched(canvas, "Panel");
    panel.AddComponent<engine::CanvasGroup>().SetInteractable(false);
    Button& ok = MakeButton(panel, "Ok", {0, 0}, {400, 400});
    // PressAt returning true means the UI has taken the press, even though no button can act on
    // it.
    EXPECT_TRUE(ui.PressAt({200, 200}));
    ui.ReleaseAt({200, 200});
    EXPECT_TRUE(clicks.empty());
    // The button's own flag was never touched; the answer comes from the group on its parent.
    EXPECT_FALSE(ok.IsInteractable());
}

// Click() runs the listeners without a pointer. The address of `owned` serves only as an owner
// key. The listener added by MakeButton matches neither the handle nor that key, so it survives
// both removals and counts two clicks.
TEST_F(UiPointer, ListenersUnsubscribeByHandleOrOwner) {
    GameObject& canvas = scene.MakeCanvas();
    Button& play = MakeButton(canvas, "Play", {0, 0}, {100, 100});
    int owned = 0;
    int byHandle = 0;
    play.OnClick().Subscribe([&] { ++owned; }, &owned);
    auto handle = play.OnClick().Subscribe([&] { ++byHandle; });
    play.Click();
    play.OnClick().Unsubscribe(handle);
    play.OnClick().UnsubscribeAll(&owned);
    play.Click();
    EXPECT_EQ(1, owned);
    EXPECT_EQ(1, byHandle);
    EXPECT_EQ(2u, clicks.size());
}

// A component, so that its lifetime follows the object it sits on and can end while the button
// still refers to it.
class ClickCounter : public engine::Component {
public:
    void Count() { ++count; }
    int count = 0;
};

TEST_F(UiPointer, AClickCallsItsTargetsMethodOnlyWhileTheTargetLives) {
    GameObject& canvas = scene.MakeCanvas();
    Button& play = MakeButton(canvas, "Play", {0, 0}, {100, 100});
    GameObject& kept = world.CreateObject("kept");
    GameObject& freed = world.CreateObject("freed");
    ClickCounter& staying = kept.AddComponent<ClickCounter>();
    ClickCounter& going = freed.AddComponent<ClickCounter>();
    play.CallOnClick(staying, &ClickCounter::Count);
    play.CallOnClick(going, &ClickCounter::Count);
    play.Click();
    // Checked before the destruction, since `going` is a dangling reference once its object is
    // gone.
    EXPECT_EQ(1, going.count);
    world.Destroy(freed);
    // Gives the world a frame to carry out the requested destruction.
    world.RunFrames(1);
    play.Click();  // the freed counter is skipped, not reached
    EXPECT_EQ(2, staying.count);
    // CallOnClick registers its target as the owner, so the component's address removes the call.
    // The fixture's own listener stays and reaches three clicks.
    play.OnClick().UnsubscribeAll(&staying);
    play.Click();
    EXPECT_EQ(2, staying.count);
    EXPECT_EQ(3u, clicks.size());
}

class CommandLog : public engine::Component, public engine::UiCommandReceiver {
public:
    // Stores a copy, because a string_view does not keep its text alive after the call.
    void OnUiCommand(std::string_view command) override { commands.emplace_back(command); }
    std::vector<std::string> commands;
};

// Panel has no receiver, so the command has to climb past it from the button to the one on Screen.
TEST_F(UiPointer, ButtonCommandGoesToTheNearestReceiverAbove) {
    GameObject& canvas = scene.MakeCanvas();
    GameObject& screen = scene.Stretched(canvas, "Screen");
    auto& log = screen.AddComponent<CommandLog>();
    GameObject& panel = scene.Stretched(screen, "Panel");
    Button& close = MakeButton(panel, "Close", {0, 0}, {100, 100});
    close.SetCommand("OnBackPressed");
    Tap({50, 50});
    EXPECT_EQ((std::vector<std::string>{"OnBackPressed"}), log.commands);
}

// The toggle starts on, hence the first tap reports false and the second true. The silent setter
// then turns it off without a third entry, which is why the final state differs from the last
// reported value.
TEST_F(UiPointer, ToggleFlipsOnClickAndReportsEveryChange) {
    GameObject& canvas = scene.MakeCanvas();
    GameObject& box = scene.Box(canvas, "Music", {0, 0}, {200, 100});
    auto& toggle = box.AddComponent<engine::Toggle>();
    std::vector<bool> changes;
    toggle.OnValueChanged().Subscribe([&](bool on) { changes.push_back(on); });
    Tap({100, 50});
    Tap({100, 50});
    toggle.SetIsOn(true);  // already on: no change
    toggle.SetIsOnWithoutNotify(false);
    Tap({100, 300});  // outside
    EXPECT_EQ((std::vector<bool>{false, true}), changes);
    EXPECT_FALSE(toggle.IsOn());
}

// The viewport's image gives the list a surface for presses, and the content is its child so that
// rows move with the offset.
class ScrollList : public UiPointer {
protected:
    // A 600 px viewport over 1500 px of rows; row k spans k*150 .. k*150+150.
    void SetUp() override {
        GameObject& canvas = scene.MakeCanvas();
        engine::RectTransform& viewport = scene.Pinned(canvas, "List", {0, 200}, {800, 600});
        viewport.Object().AddComponent<engine::UiImage>();
        scroll = &viewport.Object().AddComponent<engine::ScrollView>();
        engine::RectTransform& content = scene.Pinned(viewport.Object(), "Content", {0, 0}, {800, 1500});
        // The range follows from the content's own height: 1500 - 600 leaves 900 px to scroll.
        scroll->SetContent(&content);
        for (int k = 0; k < 10; ++k)
            MakeButton(content.Object(), "Row" + std::to_string(k), {0, k * 150.0f}, {800, 150});
    }

    // The whole distance is covered in a single move, so an end must hold against one large jump
    // as well.
    void Drag(Vec2 from, Vec2 to) {
        ui.PressAt(from);
        ui.DragTo(to);
        ui.ReleaseAt(to);
    }

    engine::ScrollView* scroll = nullptr;
};

// Dragging up raises the offset by the distance moved: 700 to 400 gives 300. The next drag asks
// for 1700 more and stops at 900, which puts the content's top at 200 - 900 = -700. The last asks
// for 1600 back and stops at 0. Each drag starts on a row, yet no row may click.
TEST_F(ScrollList, DragScrollsAndStopsAtBothEnds) {
    EXPECT_FLOAT_EQ(900.0f, scroll->MaxOffset());
    Drag({400, 700}, {400, 400});
    EXPECT_FLOAT_EQ(300.0f, scroll->Offset());
    Drag({400, 700}, {400, -1000});
    EXPECT_FLOAT_EQ(900.0f, scroll->Offset());
    EXPECT_FLOAT_EQ(200.0f + 600.0f - 1500.0f, scroll->ContentRect().y);
    Drag({400, 300}, {400, 1900});
    EXPECT_FLOAT_EQ(0.0f, scroll->Offset());
    EXPECT_TRUE(clicks.empty()) << "a scroll is not a click";
}

// A canvas y becomes a content y by subtracting the viewport's top, 200, and adding the offset.
// 900 gives 700, inside row 4 (600 to 750), but the viewport ends at 800. With offset 300, 250
// gives 350, inside row 2 (300 to 450).
TEST_F(ScrollList, RowsOutsideTheViewportCannotBePressed) {
    Tap({400, 250});  // row 0
    Tap({400, 900});  // row 4 lies here, below the viewport
    scroll->SetOffset(300);
    Tap({400, 250});  // row 2 has moved up under the finger
    EXPECT_EQ((std::vector<std::string>{"Row0", "Row2"}), clicks);
}

// Through the InputSystem: a press the UI takes never reaches a collider below it.
TEST(UiInputRouting, UiTakesThePressBeforeTheWorld) {
    engine::World world;
    world.AddSystem<engine::PhysicsSystem>(world);
    // The input system is created before the UI because the UI takes its address.
    auto& input = world.AddSystem<engine::InputSystem>(world);
    auto& ui = world.AddSystem<UiSystem>(world, &input);
    UiTestScene scene(world);
    struct WorldTarget : engine::Component {
        int downs = 0;
        void OnPointerDown(const engine::PointerEvent&) override { ++downs; }
    };
    GameObject& thing = world.CreateObject("Thing");
    // Large enough to lie under both presses, so only the UI can keep one from the target.
    thing.AddComponent<engine::BoxCollider>().SetSize({100000, 100000});
    auto& target = thing.AddComponent<WorldTarget>();
    GameObject& canvas = scene.MakeCanvas();
    GameObject& box = scene.Box(canvas, "Hud", {0, 0}, {200, 200});
    int uiClicks = 0;
    box.AddComponent<Button>().OnClick().Subscribe([&] { ++uiClicks; });
    world.RunFrames(1);

    // The first press falls on Hud and the second beside it. One UI click and one world press
    // therefore mean that each went to exactly one side.
    input.PushPointerDown({100, 100});
    world.RunFrames(2);
    input.PushPointerUp({100, 100});
    world.RunFrames(1);
    input.PushPointerDown({600, 600});
    world.RunFrames(1);
    input.PushPointerUp();
    world.RunFrames(1);

    EXPECT_EQ(1, uiClicks);
    EXPECT_EQ(1, target.downs);
    // The release of a press that went to the world must not leave the UI holding one.
    EXPECT_FALSE(ui.HasPress());
}

}  // namespace
