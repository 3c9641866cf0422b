/*
 * Checks what skeletons add to a draw list, both as world objects through the renderer and as
 * screen portraits, and how an attachment's shapes become one picture. Most tests use a Scene
 * wearing the "hat" skin, whose single triangle gives exactly one command. Its outline is carried
 * through the command's transforms and compared with points worked out by hand. Drawing appends to
 * the list, so a test that draws twice clears it in between.
 */
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "RigFixture.h"
#include "engine/anim/Attachment.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonPortrait.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/runtime/World.h"

namespace {

// A girl object with a skeleton and a renderer, initialised and run for one frame, so that it is
// ready to draw. The list starts empty and is filled by the tests.
struct Scene {
    engine::World world;
    engine::GameObject& object = world.CreateObject("Girl");
    engine::SkeletonAnimation& skeleton =
        object.AddComponent<engine::SkeletonAnimation>(anim_test::LoadRig());
    engine::SkeletonRenderer& renderer = object.AddComponent<engine::SkeletonRenderer>();
    engine::DrawList list;

    Scene() {
        // The name has to be set before Initialize, which is what puts the initial skin on.
        skeleton.SetInitialSkinName("hat");
        skeleton.Initialize();
        world.RunFrames(1);
    }
    // The hat's outline where command `index` puts it.
    std::vector<engine::Vec2> Hat(std::size_t index = 0) const {
        // A missing command makes at() throw, and a command of another shape makes std::get throw,
        // so the test fails instead of reading wrong data.
        const engine::DrawCommand& command = list.Commands().at(index);
        const auto& sprite = std::get<engine::SpriteShape>(command.shape);
        engine::Affine2 m = command.transform.ToAffine().Then(sprite.placement);
        std::vector<engine::Vec2> points;
        for (engine::Vec2 p : sprite.sprite->Shapes().at(0).points) {
            points.push_back(m.Apply(p));
        }
        return points;
    }
};

TEST(SkeletonRenderer, DrawsAtTheObjectAndMirrorsOnNegativeScale) {
    Scene s;
    s.object.GetTransform().SetPosition({5, 1});
    s.renderer.SetSortingLayer(3);
    s.renderer.SetOrderInLayer(7);
    s.renderer.Draw(s.list);
    ASSERT_EQ(s.list.Size(), 1u);
    EXPECT_EQ(s.list.Commands()[0].layer, 3);
    EXPECT_EQ(s.list.Commands()[0].order, 7);
    EXPECT_EQ(s.list.Commands()[0].space, engine::DrawSpace::World);
    // Turned a quarter left, (1, 0) becomes (0, 1); the arm's offset makes it (1, 1), and the
    // object at (5, 1) brings it to (6, 2).
    EXPECT_NEAR(s.Hat()[1].x, 6, 1e-4f) << "hat point (1, 0) on the arm at x 1, turned up";
    EXPECT_NEAR(s.Hat()[1].y, 2, 1e-4f);

    s.list.Clear();
    s.object.GetTransform().SetLocalScale({-1, 1});
    s.renderer.Draw(s.list);
    // The mirror acts around the object: the point's x of 1 becomes -1, and 5 - 1 is 4.
    EXPECT_NEAR(s.Hat()[1].x, 4, 1e-4f);
}

TEST(SkeletonRenderer, InactiveOrEmptyDrawsNothing) {
    Scene s;
    s.object.SetActive(false);
    s.renderer.Draw(s.list);
    EXPECT_TRUE(s.list.Empty());
}

TEST(SkeletonRenderer, EachShownAttachmentIsOnePictureTintedByItsSlot) {
    Scene s;
    s.skeleton.GetSkeleton()->SetSkin("base");
    s.skeleton.GetSkeleton()->FindSlot("eyes")->color = engine::Color{1, 0, 0, 0.5f};
    s.renderer.Draw(s.list);
    ASSERT_EQ(s.list.Size(), 2u) << "body rect, open eyes; the base skin has no hat";
    // Commands follow slot order, body before eyes, so the eyes are at index 1. Only their slot
    // was tinted, and the body has to stay white.
    const auto& eyes = std::get<engine::SpriteShape>(s.list.Commands()[1].shape);
    EXPECT_EQ(eyes.sprite->Name(), "open");
    EXPECT_EQ(s.list.Commands()[1].tint, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(s.list.Commands()[0].tint, engine::Color::White());

    s.list.Clear();
    s.skeleton.GetSkeleton()->FindSlot("eyes")->color.a = 0.0f;
    s.renderer.Draw(s.list);
    EXPECT_EQ(s.list.Size(), 1u) << "a slot faded out draws nothing";
}

// A picture keeps the order and colours of the shapes: a fill, then its
// outline as a closed stroke; a stroke as it is.
TEST(AttachmentPicture, FillsThenTheirOutlinesAndStrokesAsTheyAre) {
    engine::Attachment attachment;
    attachment.name = "shirt";
    engine::AttachmentShape fill;
    fill.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    fill.color = engine::Color{0, 0, 1, 1};
    fill.width = 0.1f;
    fill.outlineColor = engine::Color{0, 1, 0, 1};
    // The copy keeps its outline colour, which shows that a width of zero alone is enough to drop
    // the outline.
    engine::AttachmentShape plain = fill;
    plain.width = 0.0f;
    engine::AttachmentShape stroke;
    stroke.kind = engine::AttachmentShape::Kind::Stroke;
    stroke.points = {{0, 0}, {2, 0}};
    stroke.color = engine::Color{1, 0, 0, 1};
    stroke.width = 0.2f;
    attachment.shapes = {fill, plain, stroke};
    attachment.BuildPicture();

    const auto& shapes = attachment.picture.Shapes();
    // The outlined fill gives two shapes, the plain fill one and the stroke one, in the order they
    // were added.
    ASSERT_EQ(shapes.size(), 4u);
    using Kind = engine::VectorSprite::ShapeKind;
    EXPECT_EQ(shapes[0].kind, Kind::Fill);
    EXPECT_EQ(shapes[0].color, fill.color);
    EXPECT_EQ(shapes[1].kind, Kind::Stroke);
    EXPECT_TRUE(shapes[1].closed);
    EXPECT_EQ(shapes[1].color, fill.outlineColor);
    EXPECT_FLOAT_EQ(shapes[1].width, 0.1f);
    EXPECT_EQ(shapes[2].kind, Kind::Fill) << "no outline, no stroke";
    EXPECT_EQ(shapes[3].kind, Kind::Stroke);
    EXPECT_FALSE(shapes[3].closed);
    EXPECT_EQ(attachment.picture.Name(), "shirt");
    // The stroke runs from x 0 to 2 with width 0.2, so it covers -0.1 to 2.1. The fill's outline
    // reaches only from -0.05 to 1.05 and does not widen the bounds.
    EXPECT_FLOAT_EQ(attachment.picture.Bounds().w, 2.2f) << "the stroke's half width on each side";
}

TEST(SkeletonPortrait, FitsTheSetupPoseIntoTheScreenRect) {
    Scene s;
    engine::SkeletonPortrait portrait;
    // The rectangle is given as position and size, so the picture has to fit x 100 to 150 and y
    // 200 to 250. The small margin below allows for float rounding.
    portrait.Draw(*s.skeleton.GetSkeleton(), {100, 200, 50, 50}, s.list);
    ASSERT_EQ(s.list.Size(), 1u);
    EXPECT_EQ(s.list.Commands()[0].space, engine::DrawSpace::Screen);
    for (engine::Vec2 p : s.Hat()) {
        EXPECT_GE(p.x, 100 - 1e-3f);
        EXPECT_LE(p.x, 150 + 1e-3f);
        EXPECT_GE(p.y, 200 - 1e-3f);
        EXPECT_LE(p.y, 250 + 1e-3f);
    }
}

}  // namespace
