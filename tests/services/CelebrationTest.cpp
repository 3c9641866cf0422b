/*
 * Checks the confetti effect and the addressables list that ship with the game, reading the real
 * content folder. The effect is followed through time, from its burst to its own removal, while
 * the list is only compared with the expected order.
 */
#include <gtest/gtest.h>

#include "ServicesTest.h"
#include "data/DataComponents.h"
#include "engine/assets/AddressableStore.h"
#include "engine/assets/ResourceStore.h"
#include "engine/log/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "services/ServicesComponents.h"
#include "services/effects/ConfettiBurst.h"

class CelebrationTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Has to come before the effect is loaded, since the resource store builds its components
        // through this registry.
        RegisterServicesComponents(registry);
        world.AddSystem<engine::TweenSystem>();
    }
    engine::ComponentRegistry registry;
};

TEST_F(CelebrationTest, ConfettiBurstsFallsAndRemovesItself) {
    engine::ResourceStore resources(LOOLINE_CONTENT_DIR, registry);
    auto effect = resources.Load("effects/ConfettiBlastRainbow");
    ASSERT_NE(effect, nullptr);
    engine::GameObject& root = effect->Instantiate(world, engine::Vec2{0, 2});
    // The pieces are looked up only after one frame has run on the new effect.
    world.RunFrames(1);
    const auto pieces = root.Children();
    ASSERT_GE(pieces.size(), 20u);
    EXPECT_NE(pieces[0]->GetComponent<engine::LineRenderer>(), nullptr);

    // The effect starts at y = 2. After about 0.35 s a piece must be above 3, and a second later
    // one must be below the start.
    world.RunFor(0.35);
    float highest = -100;
    for (engine::GameObject* piece : pieces) highest = std::max(highest, piece->GetTransform().Position().y);
    EXPECT_GT(highest, 3.0f) << "the burst throws pieces up";
    world.RunFor(1.0);
    float lowest = 100;
    for (engine::GameObject* piece : pieces) lowest = std::min(lowest, piece->GetTransform().Position().y);
    EXPECT_LT(lowest, 2.0f) << "and they fall";
    // By now about 2.17 s have passed and the whole effect is gone, so the pieces must not be
    // touched any more.
    world.RunFor(0.8);
    EXPECT_EQ(world.Find("ConfettiBlastRainbow(Clone)"), nullptr);
}

TEST_F(CelebrationTest, ShippedAddressablesListTheEffectAndNinetyLevels) {
    engine::ResourceStore resources(LOOLINE_CONTENT_DIR, registry);
    engine::AddressableStore store(resources);
    // One effect and ninety levels make 91. With the effect at 0, level n sits at number n.
    ASSERT_EQ(store.Count(), 91);
    EXPECT_EQ(store.KeyOf(0), "effects/ConfettiBlastRainbow");
    EXPECT_TRUE(store.IsValidKey(0));
    for (int n = 1; n <= 90; ++n) {
        EXPECT_EQ(store.KeyOf(n), "Level/Level_" + std::to_string(n));
    }
}
