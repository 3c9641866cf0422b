/*
 * Flies pooled coins across a bare canvas and checks how many take off, when they land and whether
 * the landing callback runs. The constructor builds the screen, its counter and the settings; a
 * test passes them to SetUp before it calls Fly, and RunFor then moves the clock past the
 * landings.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/popups/CoinFlight.h"
#include "ui/screens/ScreensFixture.h"

namespace {

// A bare screen with a flight of the shipped coin into a corner.
class CoinFlightTest : public ScreensFixture {
protected:
    CoinFlightTest() {
        engine::GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        owner = &world.CreateObject("Screen", &canvas);
        owner->AddComponent<engine::RectTransform>().Stretch();
        engine::GameObject& counter = world.CreateObject("Counter", owner);
        auto& rect = counter.AddComponent<engine::RectTransform>();
        // Anchored to x = 1, the counter sits 100 left of the canvas's right edge: 1080 - 100
        // gives the 980 expected of TargetPosition.
        rect.SetAnchors({1, 0}, {1, 0});
        rect.SetAnchoredPosition({-100, 100});
        settings.coinPrefab = engine::TemplateRef("UI/Parts/FlyingCoin", &resources.Library());
        settings.target.Reset(&counter);
        settings.maxCoins = 4;
        settings.minAnimDuration = 0.5f;
        settings.maxAnimDuration = 0.8f;
    }

    engine::GameObject* owner = nullptr;
    CoinFlightSettings settings;
};

TEST_F(CoinFlightTest, CoinsFlyFromThePoolAndComeBackWithOneCallEach) {
    CoinFlight flight;
    flight.SetUp(*owner, settings);
    flight.SetUp(*owner, settings);  // filled once
    EXPECT_EQ(4u, flight.Pooled());
    EXPECT_EQ(engine::Vec2(980, 100), flight.TargetPosition());

    int landed = 0;
    EXPECT_EQ(4, flight.Fly({540, 960}, 15, [&] { ++landed; }));  // only what the pool holds
    EXPECT_EQ(0u, flight.Pooled());
    EXPECT_EQ(0, flight.Fly({540, 960}, 15, [&] { ++landed; }));
    // 0.45 s is short of the 0.5 s minimum flight; the next 0.4 s brings the total to 0.85 s, past
    // the 0.8 s maximum.
    RunFor(0.45);
    EXPECT_EQ(0, landed);
    RunFor(0.4);
    EXPECT_EQ(4, landed);
    EXPECT_EQ(4u, flight.Pooled());
    for (engine::GameObject* coin : owner->Children()) {
        if (coin->Name() != "Counter") {
            EXPECT_FALSE(coin->ActiveSelf());
        }
    }
}

TEST_F(CoinFlightTest, AFlightOutlivingItsOwnerLandsWithoutCallingBack) {
    auto flight = std::make_unique<CoinFlight>();
    flight->SetUp(*owner, settings);
    int landed = 0;
    flight->Fly({540, 960}, 2, [&] { ++landed; });
    // The coins are still in the air here, and their landing must not reach the callback of a
    // destroyed flight.
    flight.reset();
    RunFor(1.0);
    EXPECT_EQ(0, landed);
}

TEST_F(CoinFlightTest, WithoutACoinTemplateNothingFlies) {
    CoinFlight flight;
    settings.coinPrefab = {};
    flight.SetUp(*owner, settings);
    EXPECT_EQ(0, flight.Fly({0, 0}, 15, [] {}));
}

}  // namespace
