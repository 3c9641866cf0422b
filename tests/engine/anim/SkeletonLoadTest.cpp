/*
 * Tests the skeleton loader from both sides: broken input must be refused with an error that names
 * the source, the JSON path and the reason, and the fixture's rig must load with the right values.
 * The refusals are a table of small documents run through one parameterised test. Helper functions
 * wrap a fragment into an otherwise valid document, so the expected path leads to the fragment's
 * own mistake. The remaining tests cover an unreadable file, defaults, name order and the
 * conversion of shapes to outlines.
 */
#include <gtest/gtest.h>

#include "RigFixture.h"
#include "engine/anim/Skeleton.h"
#include "engine/log/Log.h"

using engine::SkeletonJsonLoader;

namespace {

// One refused document. The description also becomes the test's name, so it must stay distinct
// from the others once punctuation and spaces are replaced.
struct BadRig {
    const char* what;
    std::string json;
    const char* expected;  // part of the error after "bad.json: "
};

// Valid minimal parts with one slot "s" on one bone "root". Cases that are not about bones or
// slots reuse them and refer to these names.
const std::string kSlots = R"("slots": [{"name": "s", "bone": "root"}])";
const std::string kBone = R"("bones": [{"name": "root"}])";

// Builds a whole document around the given skins and animations; left out, the animations are an
// empty object.
std::string Rig(const std::string& skins, const std::string& animations = "{}") {
    return "{" + kBone + "," + kSlots + ", \"skins\": " + skins + ", \"animations\": " + animations + "}";
}

// Makes the body the only animation, named "A", which is why these errors start with
// "$.animations.A".
std::string Anim(const std::string& body) {
    return Rig("{}", R"({"A": )" + body + "}");
}

// Puts one shape into skin "k", slot "s", attachment "s", so its errors start with
// "$.skins.k.s.s[0]".
std::string Shape(const std::string& shape) {
    return Rig(R"({"k": {"s": {"s": [)" + shape + "]}}}");
}

// Adds nothing of its own; it only gives the cases their parameter type.
class SkeletonLoadRefusal : public testing::TestWithParam<BadRig> {};

TEST_P(SkeletonLoadRefusal, NamesTheFilePathAndReason) {
    // The capture must exist before the load, because the refusal is logged during it.
    engine::LogCapture log;
    auto result = SkeletonJsonLoader::LoadText(GetParam().json, "bad.json");
    EXPECT_FALSE(result.Ok());
    // A substring search lets a case give only the beginning of the reason, as "expected a colour"
    // does. The log has to carry the full error text.
    EXPECT_NE(result.error.find(std::string("bad.json: ") + GetParam().expected), std::string::npos)
        << result.error;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, result.error));
}

// In the paths "$" is the document and indexes count from zero: rotate[1][0] is the first number
// of the second key, its time. With a duration of 1, a key at 2 lies outside 0..1. In "parent
// after child" the bone "b" does exist, but further down, so parents must come before their
// children. The value -1e999 is valid JSON but too large for a double. Misspelled fields are
// refused, not ignored, and a cut-off text is reported at the element where reading stopped.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonLoadRefusal,
    testing::Values(
        BadRig{"syntax", "{\"bones\": [", "$.bones[0]: not valid JSON"},
        BadRig{"number out of range", R"({"bones": [{"name": "a", "x": -1e999}], "slots": [], "skins": {}})",
               "$.bones[0].x: number out of range"},
        BadRig{"not an object", "[]", "$: expected an object"},
        BadRig{"no bones", R"({"bones": [], "slots": [], "skins": {}})",
               "$.bones: a skeleton needs at least one bone"},
        BadRig{"parent after child",
               R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}], "slots": [], "skins": {}})",
               "$.bones[0].parent: unknown bone \"b\""},
        BadRig{"duplicate bone", R"({"bones": [{"name": "a"}, {"name": "a"}], "slots": [], "skins": {}})",
               "$.bones[1].name: duplicate bone \"a\""},
        BadRig{"typo in a field", R"({"bones": [{"name": "a", "rotaton": 3}], "slots": [], "skins": {}})",
               "$.bones[0].rotaton: unknown field \"rotaton\""},
        BadRig{"number as text", R"({"bones": [{"name": "a", "x": "1"}], "slots": [], "skins": {}})",
               "$.bones[0].x: expected a number"},
        BadRig{"slot on unknown bone",
               "{" + kBone + R"(, "slots": [{"name": "s", "bone": "leg"}], "skins": {}})",
               "$.slots[0].bone: unknown bone \"leg\""},
        BadRig{"missing skins", "{" + kBone + "," + kSlots + "}", "$: missing field \"skins\""},
        BadRig{"skin on unknown slot", Rig(R"({"k": {"nope": {}}})"),
               "$.skins.k.nope: unknown slot \"nope\""},
        BadRig{"unknown shape", Shape(R"({"type": "star", "color": "#fff000"})"),
               "$.skins.k.s.s[0].type: unknown shape type \"star\""},
        BadRig{"bad colour", Shape(R"({"type": "circle", "center": [0, 0], "radius": 1, "color": "red"})"),
               "$.skins.k.s.s[0].color: expected a colour"},
        BadRig{"zero radius",
               Shape(R"({"type": "circle", "center": [0, 0], "radius": 0, "color": "#ffffff"})"),
               "$.skins.k.s.s[0].radius: must be greater than 0"},
        BadRig{"two-point polygon",
               Shape(R"({"type": "polygon", "points": [[0, 0], [1, 1]], "color": "#ffffff"})"),
               "$.skins.k.s.s[0].points: needs at least 3 points"},
        BadRig{
            "point of three",
            Shape(R"({"type": "polyline", "points": [[0, 0, 0], [1, 1]], "width": 1, "color": "#ffffff"})"),
            "$.skins.k.s.s[0].points[0]: expected a point [x, y]"},
        BadRig{"no duration", Anim(R"({"loop": true})"), "$.animations.A: missing field \"duration\""},
        BadRig{"unknown animated bone", Anim(R"({"duration": 1, "bones": {"tail": {"rotate": [[0, 1]]}}})"),
               "$.animations.A.bones.tail: unknown bone \"tail\""},
        BadRig{"key past the end",
               Anim(R"({"duration": 1, "bones": {"root": {"rotate": [[0, 1], [2, 0]]}}})"),
               "$.animations.A.bones.root.rotate[1][0]: key time 2 is outside 0..1"},
        BadRig{"keys out of order",
               Anim(R"({"duration": 1, "bones": {"root": {"rotate": [[0.5, 1], [0.2, 0]]}}})"),
               "$.animations.A.bones.root.rotate[1][0]: key times must not decrease"},
        BadRig{"translate with one value",
               Anim(R"({"duration": 1, "bones": {"root": {"translate": [[0, 1]]}}})"),
               "$.animations.A.bones.root.translate[0]: expected [time, x, y]"},
        BadRig{"unknown curve", Anim(R"({"duration": 1, "bones": {"root": {"rotate": [[0, 1, "bouncy"]]}}})"),
               "$.animations.A.bones.root.rotate[0][2]: unknown curve \"bouncy\""},
        BadRig{"empty slot timeline", Anim(R"({"duration": 1, "slots": {"s": {}}})"),
               "$.animations.A.slots.s: a slot timeline needs attachment or colour keys"}),
    [](const testing::TestParamInfo<BadRig>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "two-point polygon"
        // becomes two_point_polygon. The cast is needed because isalnum is undefined for negative
        // char values.
        std::string name = info.param.what;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(SkeletonLoad, MissingFileIsRefusedWithItsPath) {
    engine::LogCapture log;
    auto result = SkeletonJsonLoader::LoadFile("/no/such/dir/men.json");
    EXPECT_FALSE(result.Ok());
    // The whole message is compared: with no document read there is no JSON path, only the file
    // and the reason.
    EXPECT_EQ(result.error, "/no/such/dir/men.json: cannot read the file");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/no/such/dir/men.json"));
}

TEST(SkeletonLoad, ReadsBonesSlotsSkinsAndAnimations) {
    auto data = anim_test::LoadRig();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->Bones().size(), 2u);
    // A parent is stored as an index into the bone list, so 0 is the root.
    EXPECT_EQ(data->Bones()[1].parent, 0);
    EXPECT_FLOAT_EQ(data->Bones()[1].rotation, 90);
    // The rig gives no scale for the arm, so this is the default of 1.
    EXPECT_FLOAT_EQ(data->Bones()[1].scale.x, 1);
    ASSERT_EQ(data->Slots().size(), 3u);
    EXPECT_EQ(data->Slots()[0].attachment, "body") << "a slot shows the attachment named after it by default";
    EXPECT_EQ(data->Slots()[1].attachment, "open");
    EXPECT_EQ(data->SkinNames(), (std::vector<std::string>{"base", "hat", "red"}));
    // The rig lists Wave, Ease and Blink in that order, so the names come back sorted and not as
    // written.
    EXPECT_EQ(data->AnimationNames(), (std::vector<std::string>{"Blink", "Ease", "Wave"}));
    EXPECT_TRUE(data->FindAnimation("Wave")->Loop());
    // Ease has no "loop" field, and a missing one means that it plays once.
    EXPECT_FALSE(data->FindAnimation("Ease")->Loop());
}

TEST(SkeletonLoad, RoundShapesBecomeOutlinesInBoneSpace) {
    auto data = anim_test::LoadRig();
    ASSERT_TRUE(data);
    // Attachments are looked up by slot index and name; in the rig, slot 0 is the body and slot 1
    // the eyes.
    const auto* eyes = data->FindSkin("base")->GetAttachment(1, "open");
    ASSERT_NE(eyes, nullptr);
    ASSERT_EQ(eyes->shapes.size(), 1u);
    // The circle has no fixed number of points here; each one just has to lie 0.1 from the centre
    // (0, 0.2).
    for (engine::Vec2 p : eyes->shapes[0].points) {
        EXPECT_NEAR(engine::Vec2::Distance(p, {0, 0.2f}), 0.1f, 1e-5f);
    }
    const auto* body = data->FindSkin("base")->GetAttachment(0, "body");
    ASSERT_EQ(body->shapes[0].points.size(), 4u) << "a rect without radius has four corners";
    EXPECT_EQ(body->shapes[0].color, engine::Color::Hex(0x00ff00));
    const auto* closed = data->FindSkin("base")->GetAttachment(1, "closed");
    // A polyline stays an open line with a width, so it loads as a stroke and not as a fill.
    EXPECT_EQ(closed->shapes[0].kind, engine::AttachmentShape::Kind::Stroke);
}

}  // namespace
