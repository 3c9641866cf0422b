// Every field the engine components register, set from a fixture template
// per module, and what happens to values that cannot be used.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HeadlessEngine.h"
#include "engine/anim/AnimatorComponent.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using setup_test::HeadlessEngine;

// EXPECT_FLOAT_EQ allows a difference of four units in the last place, which suits numbers taken
// from a template without further arithmetic.
void ExpectVec(Vec2 actual, Vec2 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

// Looser than ExpectVec, because channels may come from bytes or from blending. One byte step is 1
// / 255, about 0.004, so a tolerance of 0.001 still tells neighbouring bytes apart.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f);
    EXPECT_NEAR(actual.g, expected.g, 1e-3f);
    EXPECT_NEAR(actual.b, expected.b, 1e-3f);
    EXPECT_NEAR(actual.a, expected.a, 1e-3f);
}

// Throws when the component is missing, so callers can use the reference without a check;
// GoogleTest reports the exception as a failure of the running test. A missing child has already
// thrown in Child.
template <typename T>
T& Get(HeadlessEngine& e, GameObject& root, const std::string& child) {
    T* component = e.Child(root, child).GetComponent<T>();
    if (!component)
        throw std::runtime_error(child + " lacks the component");
    return *component;
}

// The numbers mirror Physics.json, so the two have to be changed together. Each component sits on
// a child of its own, found by name.
void CheckPhysics(HeadlessEngine& e, GameObject& root) {
    auto& circle = Get<engine::CircleCollider>(e, root, "Circle");
    EXPECT_FLOAT_EQ(circle.Radius(), 0.7f);
    EXPECT_TRUE(circle.IsTrigger());
    ExpectVec(circle.Offset(), {0.1f, 0.2f});

    auto& box = Get<engine::BoxCollider>(e, root, "Box");
    ExpectVec(box.Size(), {2, 3});
    EXPECT_TRUE(box.IsTrigger());
    ExpectVec(box.Offset(), {-0.5f, 0.25f});

    auto& polygon = Get<engine::PolygonCollider>(e, root, "Polygon");
    // Guards the index on the next line. A failed ASSERT leaves only this function, and the
    // calling test goes on to run its frames.
    ASSERT_EQ(polygon.Points().size(), 3u);
    ExpectVec(polygon.Points()[2], {0, 1});
    EXPECT_FALSE(polygon.IsTrigger());
    ExpectVec(polygon.Offset(), {0, -1});

    auto& edge = Get<engine::EdgeCollider>(e, root, "Edge");
    ASSERT_EQ(edge.PointCount(), 3);
    ExpectVec(edge.Points()[1], {1, 1});
    EXPECT_FLOAT_EQ(edge.EdgeRadius(), 0.05f);
    EXPECT_TRUE(edge.IsTrigger());
    ExpectVec(edge.Offset(), {1, 1});

    auto& body = Get<engine::Rigidbody>(e, root, "Body");
    EXPECT_EQ(body.Type(), engine::BodyType::Kinematic);
    EXPECT_FLOAT_EQ(body.GravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(body.Mass(), 2.5f);
    // Holds because the checks run before the first frame, when the simulation has not yet moved
    // the body or changed its velocity.
    ExpectVec(body.Velocity(), {1, -2});
    // Every shape was accepted by the simulation.
    for (const GameObject* child : root.Children()) {
        // Asks for the base class, so one query finds whichever kind of collider a child has; a
        // child without one is passed over.
        if (const auto* collider = child->GetComponent<engine::Collider>()) {
            EXPECT_EQ(collider->ShapeError(), "") << collider->TypeName();
        }
    }
}

void CheckRender(HeadlessEngine& e, GameObject& root) {
    auto& sprite = Get<engine::SpriteRenderer>(e, root, "Sprite");
    EXPECT_EQ(sprite.Sprite(), "Spike");
    // 128 / 255 is about 0.502, which the tolerance of 0.001 tells apart from 0.5, so the colour's
    // own alpha cannot be mistaken for the separate Alpha value checked next.
    ExpectColor(sprite.GetColor(), {1, 0, 0, 128.0f / 255.0f});
    EXPECT_FLOAT_EQ(sprite.Alpha(), 0.5f);
    EXPECT_TRUE(sprite.FlipX());
    EXPECT_TRUE(sprite.FlipY());
    ExpectVec(sprite.Size(), {2, 1});
    EXPECT_EQ(sprite.SortingLayer(), 3);
    EXPECT_EQ(sprite.OrderInLayer(), -2);

    auto& line = Get<engine::LineRenderer>(e, root, "Line");
    ASSERT_EQ(line.PositionCount(), 3);
    ExpectVec(line.GetPosition(1), {1, 1});
    EXPECT_FLOAT_EQ(line.Width(), 0.3f);
    EXPECT_FALSE(line.UseWorldSpace());
    EXPECT_TRUE(line.Loop());
    EXPECT_EQ(line.SortingLayer(), 1);
    EXPECT_EQ(line.OrderInLayer(), 4);
    // Two colours at the ends, three alphas at 0, ½ and 1.
    ExpectColor(line.ColorGradient().Evaluate(0.0f), {1, 0, 0, 1});
    // Colours and alphas are spread over the line separately: halfway, red and blue blend to (0.5,
    // 0, 0.5), while the alpha is that of its own middle key.
    ExpectColor(line.ColorGradient().Evaluate(0.5f), {0.5f, 0, 0.5f, 0.5f});
    ExpectColor(line.ColorGradient().Evaluate(1.0f), {0, 0, 1, 0});

    auto& text = Get<engine::TextRenderer>(e, root, "Text");
    // Text beyond ASCII shows that UTF-8 gets from the JSON file to the component unchanged.
    EXPECT_EQ(text.Text(), "关卡 1");
    EXPECT_FLOAT_EQ(text.Style().size, 0.8f);
    ExpectColor(text.Style().color, Color::Hex(0xFFEE00));
    EXPECT_EQ(text.Style().align, engine::TextAlign::Right);
    EXPECT_EQ(text.Style().verticalAlign, engine::TextVerticalAlign::Bottom);
    EXPECT_FLOAT_EQ(text.Style().outlineWidth, 0.05f);
    ExpectColor(text.Style().outlineColor, Color::Hex(0x1F4E8C));
    EXPECT_EQ(text.SortingLayer(), 10);
    EXPECT_EQ(text.OrderInLayer(), 1);
}

// The components sit on the root itself, so the engine is not needed; the parameter is there to
// fit the signature of ModuleCase's check.
void CheckAnim(HeadlessEngine&, GameObject& root) {
    auto* skeleton = root.GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_TRUE(skeleton->IsValid()) << "the skeleton key was read at Awake";
    EXPECT_EQ(skeleton->GetSkeleton()->SkinName(), "Skin/3_Girl");
    const engine::TrackEntry* playing = skeleton->State()->Current(0);
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->Name(), "Win");
    EXPECT_FALSE(playing->loop);

    auto* animator = root.GetComponent<engine::AnimatorComponent>();
    ASSERT_NE(animator->GetAnimator(), nullptr);
    // Track 0 holds Win while the animator reports Idle. Both are read before a frame has run, so
    // this check cannot be moved behind RunFrames without thinking about which of the two then
    // drives the skeleton.
    EXPECT_EQ(animator->GetAnimator()->CurrentStateName(), "Idle");

    auto* renderer = root.GetComponent<engine::SkeletonRenderer>();
    EXPECT_EQ(renderer->SortingLayer(), 5);
    EXPECT_EQ(renderer->OrderInLayer(), 6);
}

void CheckAudio(HeadlessEngine&, GameObject& root) {
    engine::AudioSource& source = root.GetComponent<engine::AudioSourceComponent>()->Source();
    ASSERT_NE(source.Clip(), nullptr);
    EXPECT_TRUE(source.Loop());
    EXPECT_FLOAT_EQ(source.Volume(), 0.4f);
    EXPECT_TRUE(source.Mute());
    EXPECT_EQ(source.OutputGroup(), "FX");
    EXPECT_FALSE(source.IsPlaying()) << "playOnAwake is off";
}

// Pairs a fixture file with the function that knows the values in it. A new module needs both, and
// a row in the table of the test below.
struct ModuleCase {
    const char* fixture;
    std::function<void(HeadlessEngine&, GameObject&)> check;
};

TEST(EngineComponents, EveryRegisteredFieldIsSetFromItsTemplate) {
    const std::vector<ModuleCase> cases = {
        {"Physics.json", CheckPhysics},
        {"Render.json", CheckRender},
        {"Anim.json", CheckAnim},
        {"Audio.json", CheckAudio},
    };
    for (const ModuleCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        // A fresh engine and log for each fixture, so objects and messages from one cannot turn up
        // in the next.
        HeadlessEngine e;
        engine::LogCapture log;
        GameObject* root = e.Instantiate(c.fixture);
        // Ends the whole test, with the remaining fixtures not run, because the check is about to
        // dereference root.
        ASSERT_NE(root, nullptr);
        c.check(e, *root);
        // Comes after the check, since running frames would move the body and advance the
        // animation. The empty log then covers loading, waking and two frames of use.
        e.World().RunFrames(2);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    }
}

// A component of `type` with `fields` on the root of an inline template.
std::string OneComponent(const std::string& type, const std::string& fields) {
    // The field text is pasted in as it is and has to be a complete JSON object: Rigidbody with
    // {"mass": 0} gives {"root": {"components": [{"type": "Rigidbody", "fields": {"mass": 0}}]}}.
    return R"({"root": {"components": [{"type": ")" + type + R"(", "fields": )" + fields + "}]}}";
}

// These mistakes are found while the template is being parsed, so InstantiateText returns null and
// nothing enters the world. Values of the right kind with unusable content are the subject of the
// next test.
TEST(EngineComponents, ValuesOfTheWrongKindRefuseTheTemplate) {
    struct Case {
        std::string type, fields, reason;
    };
    // The reason is looked for inside a log line, so the telling part is enough.
    // "/fields/colors/1" is the path to the bad element, counted from 0, as "red" is the second
    // colour. The last row has a field name that does not exist, where the others have a bad
    // value.
    const std::vector<Case> cases = {
        {"Rigidbody", R"({"bodyType": "Flying"})", "is not a value of BodyType (Static, Kinematic, Dynamic)"},
        {"TextRenderer", R"({"align": "Middle"})", "is not a value of TextAlign"},
        {"TextRenderer", R"({"verticalAlign": "Left"})", "is not a value of TextVerticalAlign"},
        {"LineRenderer", R"({"colors": ["#FF0000", "red"]})", "/fields/colors/1"},
        {"LineRenderer", R"({"alphas": 0.5})", "expected a list of a number"},
        {"SkeletonAnimation", R"({"skeleton": 5})", "expected a string"},
        {"CircleCollider", R"({"radius": "big"})", "expected a number"},
        {"SkeletonRenderer", R"({"sortingLayer": 1.5})", "expected an integer"},
        {"Animator", R"({"controllers": "skeletons/character.animator"})", "controllers"},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since several rows share a component type.
        SCOPED_TRACE(c.type + " " + c.fields);
        HeadlessEngine e;
        engine::LogCapture log;
        EXPECT_EQ(e.InstantiateText(OneComponent(c.type, c.fields)), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.reason))
            << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }
}

// Here the JSON kinds are right and the content is not, so the template loads and an object is
// created; the component reports the trouble itself.
TEST(EngineComponents, UnusableValuesAreReportedWhenTheComponentWakes) {
    struct Case {
        std::string type, fields, error;
    };
    // The object is called Inline(Clone) because OneComponent gives the root no name,
    // InstantiateText parses under the name Inline, and the instance carries the suffix.
    const std::vector<Case> cases = {
        {"SkeletonAnimation", R"({"skeleton": "skeletons/nobody"})",
         "SkeletonAnimation on \"Inline(Clone)\": skeleton \"skeletons/nobody\" cannot be used"},
        {"SkeletonAnimation", R"({"skeleton": "../skeletons/men"})", "\"..\""},
        {"Animator", R"({"controller": "skeletons/men"})",
         "Animator on \"Inline(Clone)\": controller \"skeletons/men\" cannot be used"},
        {"Rigidbody", R"({"mass": -2})", "Rigidbody on \"Inline(Clone)\": mass must be above 0"},
        {"LineRenderer", R"({"alphas": [1, 1.5]})",
         "LineRenderer on \"Inline(Clone)\": alphas must lie in 0..1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + c.fields);
        HeadlessEngine e;
        engine::LogCapture log;
        ASSERT_NE(e.InstantiateText(OneComponent(c.type, c.fields)), nullptr);
        // Running frames also makes the component live through updates with the value it could not
        // use.
        e.World().RunFrames(3);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error))
            << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }
}

TEST(EngineComponents, BadValuesFallBackToUsableOnes) {
    HeadlessEngine e;
    engine::LogCapture log;
    GameObject* root = e.InstantiateText(R"({"root": {"children": [
        {"name": "Body", "components": [{"type": "Rigidbody", "fields": {"mass": 0}}]},
        {"name": "Line", "components": [{"type": "LineRenderer", "fields": {"alphas": [-1, 2]}}]},
        {"name": "Ghost", "components": [{"type": "SkeletonAnimation", "fields": {"skeleton": "skeletons/nobody"}},
                                         {"type": "SkeletonRenderer"}]}]}})");
    ASSERT_NE(root, nullptr);
    e.World().RunFrames(2);
    // 0 is not above 0, so the template's mass is dropped and the body has a mass of 1.
    EXPECT_FLOAT_EQ(e.Child(*root, "Body").GetComponent<engine::Rigidbody>()->Mass(), 1.0f);
    const engine::Gradient& gradient =
        e.Child(*root, "Line").GetComponent<engine::LineRenderer>()->ColorGradient();
    // The alphas -1 and 2 end up at the nearer bound of 0..1, that is at 0 and 1.
    EXPECT_FLOAT_EQ(gradient.Evaluate(0).a, 0.0f);
    EXPECT_FLOAT_EQ(gradient.Evaluate(1).a, 1.0f);
    EXPECT_FALSE(e.Child(*root, "Ghost").GetComponent<engine::SkeletonAnimation>()->IsValid());
    EXPECT_EQ(e.backend.FramesRendered(), 2)
        << "a skeleton that failed to load draws nothing and breaks nothing";
}

// Two separate Instantiate calls have to end with the same skeleton data, and it has to be what
// the cache returns for the key. The key asked for here must be the one Anim.json uses.
TEST(EngineComponents, ASkeletonKeyIsReadOnceForEveryInstance) {
    HeadlessEngine e;
    GameObject* first = e.Instantiate("Anim.json");
    GameObject* second = e.Instantiate("Anim.json");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetComponent<engine::SkeletonAnimation>()->SkeletonDataAsset(),
              second->GetComponent<engine::SkeletonAnimation>()->SkeletonDataAsset());
    EXPECT_EQ(engine::SkeletonContentCache::Skeleton("skeletons/girl").data,
              first->GetComponent<engine::SkeletonAnimation>()->SkeletonDataAsset());
}

TEST(EngineComponents, RegisteringTwiceKeepsTheFirstAndSaysSo) {
    HeadlessEngine e;
    engine::LogCapture log;
    // The constructor of HeadlessEngine has registered these components already, so this is the
    // second round. Loading a fixture afterwards shows that the first tables still work.
    engine::RegisterEngineComponents(e.registry);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CircleCollider"));
    EXPECT_NE(e.Instantiate("Physics.json"), nullptr);
}

}  // namespace
