#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "engine/platform/Random.h"
#include "engine/runtime/FieldTableBuilder.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/TemplateRef.h"
#include "engine/runtime/Vec2.h"
#include "engine/tween/Ease.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// What a coin flight is made of, set in the owner's template.
struct CoinFlightSettings {
    engine::TemplateRef coinPrefab;          // one flying coin (a UI element)
    engine::Ref<engine::GameObject> target;  // the coin counter's icon the coins fly to
    int maxCoins = 15;                       // size of the pool
    float minAnimDuration = 0.5f;            // one coin's flight time, seconds of game time
    float maxAnimDuration = 1.0f;
    engine::EaseType easeType = engine::EaseType::InOutQuad;
    float spread = 60.0f;  // half-width of the scatter of the start, canvas pixels
};

// Coins flying from a point of a screen into its coin counter, as the win
// popup, the daily reward, the chest reward and the shop pay.
//
// The pool is filled once (SetUp, when the owner is first set up): maxCoins
// hidden coins under the owner's object, which must be a UI element. Fly
// takes coins from the pool, starts each at the given point scattered by up
// to ±spread in x and y, and tweens it to the target's centre (captured at
// SetUp) over a random time in [minAnimDuration, maxAnimDuration] with
// easeType. A landed coin is hidden and back in the pool before `onLanded`
// runs; a flight never creates objects, and a coin the pool lacks simply
// does not fly.
//
// Paying is the owner's: typically a flag armed per payout and cleared by
// the first `onLanded`, so the first landing pays once and later coins only
// come home. Sounds are the owner's too.
//
// Main thread. The owner must outlive nothing: a flight whose CoinFlight is
// gone lands its coins without calling back. Without a tween system in the
// world every coin lands at once, inside Fly.
class CoinFlight {
public:
    using Settings = CoinFlightSettings;

    // The settings as template fields of the owner, under their own names:
    // "coinPrefab", "target", "maxCoins", "minAnimDuration",
    // "maxAnimDuration", "easeType", "spread".
    template <typename T, typename Owner>
    static void RegisterFields(engine::FieldTableBuilder<T>& fields, Settings Owner::*settings) {
        fields.Field("coinPrefab", settings, &Settings::coinPrefab)
            .Field("target", settings, &Settings::target)
            .Field("maxCoins", settings, &Settings::maxCoins)
            .Field("minAnimDuration", settings, &Settings::minAnimDuration)
            .Field("maxAnimDuration", settings, &Settings::maxAnimDuration)
            .Field("easeType", settings, &Settings::easeType)
            .Field("spread", settings, &Settings::spread);
    }

    CoinFlight();
    ~CoinFlight();
    CoinFlight(const CoinFlight&) = delete;
    CoinFlight& operator=(const CoinFlight&) = delete;

    // Once: captures the target's centre and fills the pool under `owner`.
    // A second call does nothing.
    void SetUp(engine::GameObject& owner, const Settings& settings);
    // Launches up to `amount` coins from `from` (canvas pixels); returns how
    // many flew. `onLanded` runs once per coin, after it landed.
    int Fly(engine::Vec2 from, int amount, std::function<void()> onLanded);

    // The coin counter the target sits in shows `coins` fewer until they are
    // released with 0: a payout stored the moment it is earned, shown when
    // its coins land. Nothing without a counter above the target.
    void HoldBack(int coins) const;

    // A payout of `coins` already stored: the counter holds them back, the
    // flight starts, and the first coin to land (at once when none can fly)
    // shows them with "updateTxtCoin" and then runs `onShown`. One payout at
    // a time: a new one replaces the hold of the last.
    void FlyStoredPayout(engine::Vec2 from, int amount, int coins, std::function<void()> onShown = {});

    std::size_t Pooled() const;
    bool IsSetUp() const;
    engine::Vec2 TargetPosition() const;
    // For tests: the scatter and the flight times come from here.
    void SeedRandom(std::uint64_t seed);

    // The centre of a UI element in canvas pixels; (0, 0) without one.
    static engine::Vec2 CanvasCenter(const engine::GameObject* object);

private:
    struct Pool;
    void Launch(engine::GameObject& coin, engine::Vec2 from, const std::function<void()>& onLanded);

    std::shared_ptr<Pool> pool_;
};
