/*
 * Loads the sandbox scene into an engine with a null render backend, runs its world in simulated
 * seconds and reads the outcome from the scene's objects and a log capture. Tests that need the
 * whole scene build a HeadlessSandbox of their own, so none inherits a world another has moved on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "HeadlessEngine.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/setup/internal/SandboxDirector.h"
#include "engine/setup/internal/SandboxScene.h"

namespace {

struct HeadlessSandbox {
    // Members are built from top to bottom: the capture already listens while the scene loads, and
    // the engine is given a finished backend and scene. Reordering them would break both.
    engine::LogCapture log;
    engine::SandboxScene scene{setup_test::kContent};
    engine::NullRenderBackend backend;
    engine::EngineWorld engine{{backend, scene.Atlas(), scene.Resources()}};
    // Stays null when the scene did not load, so the walking test asserts it before looking up
    // objects.
    engine::GameObject* root = scene.Ok() ? &scene.Instantiate(engine.GetWorld()) : nullptr;

    engine::World& World() { return engine.GetWorld(); }
    engine::SandboxDirector& Director() { return *World().FindObjectOfType<engine::SandboxDirector>(); }
    engine::GameObject& Named(const char* name) { return *World().Find(name); }
};

TEST(Sandbox, WalksChangesSkinsAndFlipsTheSwitchWithoutAComplaint) {
    HeadlessSandbox s;
    ASSERT_NE(s.root, nullptr);
    engine::Vec2 start = s.Named("Men").GetTransform().Position();
    std::set<std::string> skins, sprites;
    for (int second = 0; second < 4; ++second) {
        s.World().RunFor(1.0);
        skins.insert(s.Director().CurrentSkin());
        sprites.insert(s.Named("Switch").GetComponent<engine::SpriteRenderer>()->Sprite());
    }
    EXPECT_GE(skins.size(), 2u);
    EXPECT_EQ(sprites, (std::set<std::string>{"Switch", "SwitchActive"}));
    engine::Vec2 now = s.Named("Men").GetTransform().Position();
    // Adds the distances along both axes, so a move of 0.3 on each gives 0.6 and passes.
    EXPECT_GT(std::abs(now.x - start.x) + std::abs(now.y - start.y), 0.5f);
    EXPECT_TRUE(s.log.Lines().empty()) << s.log.Lines().front().text;
}

TEST(Sandbox, TheFontIsBakedFromTheCaptionsItShows) {
    HeadlessSandbox s;
    std::vector<std::string> texts = s.scene.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "关卡 1"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "通过第7关\n解锁此模式"), texts.end());
}

TEST(Sandbox, AMissingContentFolderIsReportedNotCrashedOn) {
    engine::LogCapture log;
    engine::SandboxScene scene("/nonexistent/content");
    EXPECT_FALSE(scene.Ok());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Sandbox.json: cannot be read"));
    // Points the static content root at the real folder again for tests that run later in this
    // process.
    engine::SkeletonContentCache::SetContentRoot(setup_test::kContent);
}

}  // namespace
