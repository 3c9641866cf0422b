/*
 * Pins down when trigger calls are made, to whom and in what order, over the life of a contact.
 * Objects are placed in overlap or moved by their transforms, steps are run, and the shared
 * journal is compared with the expected calls. Later tests end or prevent contacts in other ways:
 * destroying, deactivating, disabling, layer settings and shapes that cannot be built. Several
 * clear the journal after the contact has begun, so that only the calls caused by the change
 * remain.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestWorld.h"
#include "engine/log/Log.h"

using engine::GameObject;
using engine::Vec2;
using Journal = std::vector<std::string>;

namespace {

// Runs `action` on its object's first trigger enter.
class OnEnter : public engine::Component {
public:
    explicit OnEnter(std::function<void(engine::Collider&)> action) : action_(std::move(action)) {}
    // The action runs on each enter, so one that must act just once keeps its own guard, as the
    // volcano's does with the bullet pointer.
    void OnTriggerEnter(engine::Collider& other) override { action_(other); }

private:
    std::function<void(engine::Collider&)> action_;
};

// Returns the collider so that a test can change its radius or trigger flag later on.
engine::CircleCollider& Trigger(GameObject& o, float radius = 0.5f) {
    auto& c = o.AddComponent<engine::CircleCollider>();
    c.SetRadius(radius);
    c.SetIsTrigger(true);
    return c;
}

// At 0.4 apart the two circles of radius 0.5 overlap. Of the three steps the first gives Enter and
// the other two Stay; after the move away, the first step gives Exit and the second nothing.
// Within a pair the older object is called first.
TEST(TriggerContacts, EnterOnceStayEveryStepExitOnceInThatOrder) {
    PhysicsTestWorld w;
    GameObject& men = w.Make("Men", {-5, 0});
    Trigger(men);
    Trigger(w.Make("Trap", {0, 0}));
    w.Step();
    EXPECT_TRUE(w.journal.empty());

    men.GetTransform().SetPosition({0.4f, 0});
    w.Step(3);
    men.GetTransform().SetPosition({5, 0});
    w.Step(2);
    EXPECT_EQ(w.journal, (Journal{"Men.Enter:Trap", "Trap.Enter:Men", "Men.Stay:Trap", "Trap.Stay:Men",
                                  "Men.Stay:Trap", "Trap.Stay:Men", "Men.Exit:Trap", "Trap.Exit:Men"}));
}

TEST(TriggerContacts, ExitsComeFirstThenEntersThenStaysInCreationOrder) {
    PhysicsTestWorld w;
    GameObject& men = w.Make("Men", {0, 0});
    Trigger(men);
    Trigger(w.Make("A", {0, 0}));
    Trigger(w.Make("B", {0, 0}));
    GameObject& c = w.Make("C", {10, 0});
    Trigger(c);
    w.Step();
    // Three overlapping objects form the pairs Men-A, Men-B and A-B, reported in the order in
    // which their members were created.
    EXPECT_EQ(w.journal, (Journal{"Men.Enter:A", "A.Enter:Men", "Men.Enter:B", "B.Enter:Men", "A.Enter:B",
                                  "B.Enter:A"}));
    w.journal.clear();
    // A leaves, C arrives, B stays: all in one step.
    w.world.Find("A")->GetTransform().SetPosition({-10, 0});
    c.GetTransform().SetPosition({0, 0});
    w.Step();
    // The two pairs of A end first, then the two pairs of C begin, and only then does the
    // surviving pair Men-B get its Stay, even though Men-B is older than the pairs with C.
    EXPECT_EQ(w.journal, (Journal{"Men.Exit:A", "A.Exit:Men", "A.Exit:B", "B.Exit:A", "Men.Enter:C",
                                  "C.Enter:Men", "B.Enter:C", "C.Enter:B", "Men.Stay:B", "B.Stay:Men"}));
}

TEST(TriggerContacts, CoinDestroyedOnContactEndsWithOneExitAndNoMoreCalls) {
    PhysicsTestWorld w;
    GameObject& men = w.Make("Men", {-5, 0});
    Trigger(men);
    GameObject& coin = w.Make("Coin", {0, 0});
    Trigger(coin);
    // Destroys the coin from inside its own callback. The object must stay valid until the
    // callbacks are done; afterwards the man gets his Exit, while the coin, being gone, gets none.
    coin.AddComponent<OnEnter>([&](engine::Collider&) { w.world.Destroy(coin); });

    men.GetTransform().SetPosition({0, 0});
    w.Step(4);
    EXPECT_EQ(w.journal, (Journal{"Men.Enter:Coin", "Coin.Enter:Men", "Men.Exit:Coin"}));
    EXPECT_EQ(w.world.Find("Coin"), nullptr);
    // Besides the journal, the physics system itself must have let go of the pair.
    EXPECT_EQ(w.physics.ContactCount(), 0);
}

TEST(TriggerContacts, ObjectsCreatedInsideACallbackJoinFromTheNextStep) {
    PhysicsTestWorld w;
    GameObject& volcano = w.Make("Volcano", {0, 0});
    Trigger(volcano);
    GameObject* bullet = nullptr;
    volcano.AddComponent<OnEnter>([&](engine::Collider&) {
        // The bullet starts on top of the volcano, so the volcano receives a second enter on the
        // next step; without this test it would create a bullet again.
        if (bullet)
            return;
        bullet = &w.Make("Bullet", {0, 0}, "Trap");
        bullet->AddComponent<engine::Rigidbody>().SetVelocity({0, 10});
        Trigger(*bullet, 0.1f);
    });
    GameObject& men = w.Make("Men", {0, 0});
    Trigger(men);
    w.Step();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(w.Count("Bullet.Enter:Men"), 0) << "not within the step that made it";
    w.Step();
    EXPECT_EQ(w.Count("Bullet.Enter:Men"), 1);
    EXPECT_EQ(w.Count("Bullet.Enter:Volcano"), 1);
    w.Step(10);
    // Speed 10 is 0.2 units per step. After ten more steps the bullet is about 2 units up, well
    // beyond the 0.6 at which its radius of 0.1 and the man's 0.5 stop touching, hence the single
    // Exit.
    EXPECT_GT(bullet->GetTransform().Position().y, 1.5f) << "its velocity was applied";
    EXPECT_EQ(w.Count("Bullet.Exit:Men"), 1);
}

// The man's trigger is enough for the pair to report, although the line is solid. Disabling makes
// the Exit calls within SetEnabled itself, so callers must expect callbacks there; enabling waits
// for the next step.
TEST(TriggerContacts, DisablingAColliderEndsItsContactsAtOnceAndEnablingStartsThemAgain) {
    PhysicsTestWorld w;
    Trigger(w.Make("Men", {0, 0}));
    GameObject& line = w.Make("Line", {0, 0});
    auto& edge = line.AddComponent<engine::EdgeCollider>();
    edge.SetPoints({{-1, 0}, {1, 0}});
    w.Step(2);
    w.journal.clear();

    edge.SetEnabled(false);
    EXPECT_EQ(w.journal, (Journal{"Men.Exit:Line", "Line.Exit:Men"})) << "before the next step";
    w.Step(2);
    EXPECT_EQ(w.journal.size(), 2u);
    edge.SetEnabled(true);
    w.Step();
    EXPECT_EQ(w.journal, (Journal{"Men.Exit:Line", "Line.Exit:Men", "Men.Enter:Line", "Line.Enter:Men"}));
}

TEST(TriggerContacts, DeactivatedObjectGetsNothingButItsPartnerGetsExit) {
    PhysicsTestWorld w;
    Trigger(w.Make("Men", {0, 0}));
    GameObject& trap = w.Make("Trap", {0, 0});
    Trigger(trap);
    w.Step();
    w.journal.clear();
    trap.SetActive(false);
    w.Step();
    // Unlike a disabled collider, whose object still hears its own Exit, a deactivated object is
    // not called at all.
    EXPECT_EQ(w.journal, (Journal{"Men.Exit:Trap"}));
}

// It is the receiving component that is switched off, not the collider, so the contact exists and
// the trap is still told about it.
TEST(TriggerContacts, DisabledComponentsAreNotCalled) {
    PhysicsTestWorld w;
    GameObject& men = w.Make("Men", {0, 0});
    Trigger(men);
    men.GetComponent<ContactRecorder>()->SetEnabled(false);
    Trigger(w.Make("Trap", {0, 0}));
    w.Step();
    EXPECT_EQ(w.journal, (Journal{"Trap.Enter:Men"}));
}

// One trigger in the pair is enough to report. Once the man's collider turns solid too, the pair
// ends with Exit on both sides and reports nothing further.
TEST(TriggerContacts, SolidsOnBothSidesNeverReport) {
    PhysicsTestWorld w;
    GameObject& men = w.Make("Men", {0, 0});
    auto& mine = Trigger(men);
    GameObject& wood = w.Make("Wood", {0, 0});
    wood.AddComponent<engine::BoxCollider>();
    w.Step();
    mine.SetIsTrigger(false);
    w.Step();
    EXPECT_EQ(w.journal, (Journal{"Men.Enter:Wood", "Wood.Enter:Men", "Men.Exit:Wood", "Wood.Exit:Men"}));
}

// Switching a layer pair off also ends a contact that already exists, at the next step, and leaves
// pairs with other layers alone.
TEST(TriggerContacts, LayersSwitchedOffInTheMatrixDoNotMeet) {
    PhysicsTestWorld w;
    Trigger(w.Make("Men", {0, 0}, "Men", w.player));
    Trigger(w.Make("ToiletMen", {0, 0}, "ToiletMen", w.toilet));
    Trigger(w.Make("Trap", {0, 0}, "Trap"));
    w.Step();
    w.journal.clear();
    w.physics.Matrix().SetInteracts(w.player, w.toilet, false);
    w.Step();
    EXPECT_EQ(w.Count("Men.Exit:ToiletMen"), 1);
    EXPECT_EQ(w.Count("Men.Stay:Trap"), 1) << "other layers still meet";

    engine::LogCapture log;
    w.physics.Matrix().SetInteracts(w.player, 40, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "CollisionMatrix: no layer 40 (layers are 0 to 31); the matrix is unchanged"));
}

// The feet and the head overlap, being 0.2 apart with radii of 0.3, but share the parent's body
// and so never form a pair. The body covers 10 × 25 × 0.02 = 5 units, from -5 to 0, and brings
// both children to the trap.
TEST(TriggerContacts, CollidersOfOneBodyNeverPairAndChildrenMoveWithTheirBody) {
    PhysicsTestWorld w;
    GameObject& men = w.Make("Men", {-5, 0});
    auto& body = men.AddComponent<engine::Rigidbody>();
    GameObject& feet = w.Make("Feet", {-5, 0});
    feet.SetParent(&men);
    Trigger(feet, 0.3f);
    GameObject& head = w.Make("Head", {-5, 0.2f});
    head.SetParent(&men);
    Trigger(head, 0.3f);
    Trigger(w.Make("Trap", {0, 0}), 0.2f);
    body.SetVelocity({10, 0});
    w.Step(25);
    EXPECT_EQ(w.Count("Feet.Enter:Head"), 0);
    EXPECT_EQ(w.Count("Feet.Enter:Trap"), 1) << "the child collider rode along";
    EXPECT_EQ(w.Count("Head.Enter:Trap"), 1);
    EXPECT_NEAR(w.world.Find("Feet")->GetTransform().Position().x, 0, 0.01f);
}

// The trap spans x from 1.7 to 2.3. A line of one point has no edge to touch with, one ending at
// 1.0 falls short, one ending at 1.8 reaches in, and cutting it back to 1.2 ends the contact. The
// repeated point in the middle must not disturb the edges after it.
TEST(TriggerContacts, ALineGrowingIntoATrapTouchesIt) {
    PhysicsTestWorld w;
    GameObject& line = w.Make("LineMen(Clone)", {0, 0});
    auto& edge = line.AddComponent<engine::EdgeCollider>();
    edge.SetIsTrigger(true);
    edge.SetPoints({{0, 0}});
    Trigger(w.Make("Trap", {2, 0}), 0.3f);
    w.Step();
    edge.SetPoints({{0, 0}, {0.5f, 0}, {0.5f, 0}, {1.0f, 0}});
    w.Step();
    EXPECT_TRUE(w.journal.empty());
    edge.SetPoints({{0, 0}, {0.5f, 0}, {0.5f, 0}, {1.0f, 0}, {1.8f, 0}});  // one more sample at the end
    w.Step();
    EXPECT_EQ(w.Count("LineMen(Clone).Enter:Trap"), 1);
    edge.SetPoints({{0.5f, 0}, {1.0f, 0}, {1.2f, 0}});  // cut down to its last points
    w.Step();
    EXPECT_EQ(w.Count("LineMen(Clone).Exit:Trap"), 1);
}

// Only what the line's edges touch counts, not the box around the line:
// a trap inside a line's bend is untouched until an edge reaches it.
TEST(TriggerContacts, ALineBentAroundATrapTouchesItOnlyWhereAnEdgeDoes) {
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        bool touches;
    };
    // The trap has radius 0.3 around the origin. The first bend keeps a distance of 1 on each
    // side, the second runs straight through the centre, and the last edge of the third stops at
    // (0.1, 0), inside the circle.
    const Case cases[] = {
        {"a bend around the trap", {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}}, false},
        {"a bend whose floor crosses it", {{-1, 1}, {-1, 0}, {1, 0}, {1, 1}}, true},
        {"a bend ending inside it", {{-1, 1}, {-1, -1}, {1, -1}, {0.1f, 0}}, true},
    };
    for (const Case& c : cases) {
        PhysicsTestWorld w;
        GameObject& line = w.Make("Line", {0, 0});
        auto& edge = line.AddComponent<engine::EdgeCollider>();
        edge.SetIsTrigger(true);
        edge.SetPoints(c.points);
        Trigger(w.Make("Trap", {0, 0}), 0.3f);
        // Two steps, so that a touching line shows one Enter and then exactly one Stay.
        w.Step(2);
        EXPECT_EQ(w.Count("Line.Enter:Trap"), c.touches ? 1 : 0) << c.what;
        EXPECT_EQ(w.Count("Trap.Stay:Line"), c.touches ? 1 : 0) << c.what;
    }
}

TEST(TriggerContacts, ASleepingBodyMovedByItsTransformStillReports) {
    PhysicsTestWorld w;
    GameObject& rock = w.Make("Rock", {-5, 0}, "RockMove");
    rock.AddComponent<engine::Rigidbody>();
    Trigger(rock);
    Trigger(w.Make("Trap", {0, 0}));
    // 150 steps are 3 s without any motion. The transform write that follows has to bring the body
    // back into contact finding, since nothing else would wake it.
    w.Step(150);  // long enough for Box2D to put the rock to sleep
    rock.GetTransform().SetPosition({0, 0});
    w.Step();
    EXPECT_EQ(w.Count("Rock.Enter:Trap"), 1);
}

TEST(TriggerContacts, BadShapesAreReportedOnceAndTakeNoPart) {
    PhysicsTestWorld w;
    engine::LogCapture log;
    Trigger(w.Make("Men", {0, 0}));
    GameObject& bad = w.Make("Spike", {0, 0});
    auto& circle = Trigger(bad, -1.0f);
    auto& poly = bad.AddComponent<engine::PolygonCollider>();
    // The three points lie on one straight line, so the polygon has no area.
    poly.SetPoints({{0, 0}, {1, 1}, {2, 2}});
    w.Step(3);
    EXPECT_TRUE(w.journal.empty());
    // Three steps were run but each message is counted once: a bad shape is reported when it is
    // found, not on every step.
    EXPECT_EQ(log.Count("CircleCollider on \"Spike\": radius must be above 0 (got -1.000000); it has no "
                        "shape until fixed"),
              1);
    EXPECT_EQ(
        log.Count("PolygonCollider on \"Spike\": the points enclose no area; it has no shape until fixed"),
        1);
    // Correcting the radius is enough for the circle to take part again, while the polygon on the
    // same object stays without a shape.
    circle.SetRadius(0.5f);
    w.Step();
    EXPECT_EQ(w.Count("Men.Enter:Spike"), 1);
}

// A scale of 0 is treated as a passing state, not as a bad shape, so it causes neither contacts
// nor a log line. Back at full scale the door covers x from 0.3 to 1.3 and overlaps the man, who
// reaches 0.5.
TEST(TriggerContacts, AShapeScaledToNothingHasNoExtentUntilItGrows) {
    PhysicsTestWorld w;
    Trigger(w.Make("Men", {0, 0}));
    GameObject& door = w.Make("Door", {0.8f, 0});
    door.AddComponent<engine::BoxCollider>();
    door.GetTransform().SetLocalScale({0, 1});
    engine::LogCapture log;
    w.Step();
    EXPECT_TRUE(w.journal.empty());
    EXPECT_TRUE(log.Lines().empty());
    door.GetTransform().SetLocalScale({1, 1});
    w.Step();
    EXPECT_EQ(w.Count("Men.Enter:Door"), 1);
}

}  // namespace
