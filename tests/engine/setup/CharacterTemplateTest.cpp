// A character as the game builds one (skeleton, animator, skeleton renderer,
// circle trigger, kinematic body) from a template, on a headless engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>
#include <vector>

#include "HeadlessEngine.h"
#include "engine/anim/AnimatorComponent.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/VectorSprite.h"

namespace {

using engine::DrawCommand;

// Has to equal the layer that the skeleton's draw commands carry, since SkeletonPoints and the
// count of parts both pick them out by it.
constexpr int kSkeletonLayer = 2;

// The members depend on their order of declaration: the engine has to exist before root is
// instantiated into it, the log has to be capturing by then, and men is looked up among root's
// children.
struct CharacterScene {
    setup_test::HeadlessEngine e;
    engine::LogCapture log;
    engine::GameObject* root = e.Instantiate("Character.json");
    engine::GameObject& men = e.Child(*root, "Men");

    const std::vector<DrawCommand>& Frame() const { return e.backend.LastFrame().commands; }
    // Where the skeleton drew every point of its pictures last frame.
    std::vector<engine::Vec2> SkeletonPoints() const {
        std::vector<engine::Vec2> points;
        for (const DrawCommand& command : Frame()) {
            // Null for a command that holds another shape, such as text, so those are skipped
            // before the layer is looked at.
            auto* part = std::get_if<engine::SpriteShape>(&command.shape);
            if (!part || command.layer != kSkeletonLayer) {
                continue;
            }
            // Joins the command's transform and the part's own placement once per part, so that
            // each outline point needs a single Apply to reach world space.
            engine::Affine2 m = command.transform.ToAffine().Then(part->placement);
            for (const engine::VectorSprite::Shape& shape : part->sprite->Shapes()) {
                for (engine::Vec2 p : shape.points) {
                    points.push_back(m.Apply(p));
                }
            }
        }
        // The points are copied out, so a list taken before more frames are run keeps the earlier
        // pose.
        return points;
    }
};

TEST(CharacterTemplate, IsDrawnByTheRenderSystemInSortedOrderWithEverythingElse) {
    CharacterScene s;
    s.e.World().RunFrames(1);
    ASSERT_EQ(s.e.backend.FramesRendered(), 1);
    const auto& frame = s.Frame();
    // An ASSERT, because front and back below need a frame that is not empty.
    ASSERT_GT(frame.size(), 10u);
    // Compares layers alone; the order of commands within one layer is not looked at.
    EXPECT_TRUE(std::is_sorted(frame.begin(), frame.end(),
                               [](const DrawCommand& a, const DrawCommand& b) { return a.layer < b.layer; }));
    EXPECT_EQ(frame.front().layer, -10) << "the background first";
    EXPECT_TRUE(std::holds_alternative<engine::TextShape>(frame.back().shape)) << "the caption last";
    auto skeleton = std::count_if(frame.begin(), frame.end(),
                                  [](const DrawCommand& c) { return c.layer == kSkeletonLayer; });
    EXPECT_GE(skeleton, 8) << "one picture per part: body, head, hair, clothes...";
    for (engine::Vec2 p : s.SkeletonPoints()) {
        ASSERT_NEAR(p.x, 0.0f, 1.0f) << "drawn where the character stands";
        ASSERT_GT(p.y, -1.2f);
        ASSERT_LT(p.y, 0.6f);
    }
    // The message is evaluated only when the check fails, and then there is at least one line for
    // front to return.
    EXPECT_TRUE(s.log.Lines().empty()) << s.log.Lines().front().text;
}

TEST(CharacterTemplate, RunsWhenTriggeredAndItsPoseMovesFromFrameToFrame) {
    CharacterScene s;
    // Gives the animator a frame to settle in Idle, so that the change to Run can be put down to
    // the trigger.
    s.e.World().RunFrames(1);
    EXPECT_EQ(s.men.GetComponent<engine::SkeletonAnimation>()->State()->CurrentName(0), "Idle");
    s.men.GetComponent<engine::AnimatorComponent>()->SetTrigger("Run");
    // Setting the trigger does not switch the animation by itself in this test; a frame is run
    // before the name is read again.
    s.e.World().RunFrames(1);
    EXPECT_EQ(s.men.GetComponent<engine::SkeletonAnimation>()->State()->CurrentName(0), "Run");
    std::vector<engine::Vec2> before = s.SkeletonPoints();
    s.e.World().RunFrames(10);
    std::vector<engine::Vec2> after = s.SkeletonPoints();
    // Points are paired by index, so lists of different length would make the loop read past the
    // end of the shorter one.
    ASSERT_EQ(before.size(), after.size());
    float moved = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Adds the horizontal and vertical shift of one point and keeps the largest sum, so a
        // single swinging point is enough: 0.01 and 0.015 give 0.025, which passes the limit of
        // 0.02.
        moved = std::max(moved, std::abs(after[i].x - before[i].x) + std::abs(after[i].y - before[i].y));
    }
    EXPECT_GT(moved, 0.02f) << "legs and arms swing";
}

TEST(CharacterTemplate, ItsKinematicTriggerMeetsAStaticOneItOverlaps) {
    CharacterScene s;
    s.e.World().RunFor(0.05);
    EXPECT_EQ(s.e.engine->Physics().ContactCount(), 1);
    // Moves the transform and not the body, so this also shows that a kinematic body follows its
    // object: the overlap ends and the count drops from 1 to 0.
    s.men.GetTransform().SetPosition({3, -1});
    s.e.World().RunFor(0.05);
    EXPECT_EQ(s.e.engine->Physics().ContactCount(), 0);
}

}  // namespace
