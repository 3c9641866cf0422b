/*
 * Moves a fixed set of coin objects between a queue of hidden ones and running tweens. SetUp fills
 * the queue, Fly takes coins off its front, Launch places and tweens each one, and Pool::Land puts
 * it back at the end and calls the owner. The state sits in a Pool held by shared_ptr, while a
 * tween callback keeps just a weak_ptr, so it can tell that the CoinFlight is gone.
 * FlyStoredPayout adds a once-only release of the held-back counter on top of Fly. SetUp must come
 * before Fly, which otherwise finds no coins and returns 0.
 */
#include "ui/popups/CoinFlight.h"

#include <utility>

#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"
#include "ui/screens/ItemCoinUI.h"

struct CoinFlight::Pool {
    Settings settings;
    engine::World* world = nullptr;
    engine::Vec2 targetPosition{};
    std::deque<engine::Ref<engine::GameObject>> coins;
    engine::Random random;
    bool setUp = false;

    // Hides a landed coin and puts it back, then tells the owner.
    void Land(engine::GameObject& coin, const std::function<void()>& onLanded) {
        coin.SetActive(false);
        // Queued again before the callback runs, so an onLanded that calls Fly can already use
        // this coin.
        coins.emplace_back(&coin);
        if (onLanded)
            onLanded();
    }
};

CoinFlight::CoinFlight() : pool_(std::make_shared<Pool>()) {}
CoinFlight::~CoinFlight() = default;

engine::Vec2 CoinFlight::CanvasCenter(const engine::GameObject* object) {
    const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->CanvasRect().Center() : engine::Vec2{};
}

void CoinFlight::SetUp(engine::GameObject& owner, const Settings& settings) {
    if (pool_->setUp)
        return;
    pool_->setUp = true;
    pool_->settings = settings;
    pool_->world = &owner.GetWorld();
    pool_->targetPosition = CanvasCenter(settings.target.Get());
    std::shared_ptr<const engine::Template> coin = settings.coinPrefab.Get();
    // Without a prefab the flight still counts as set up, with an empty pool: Fly then returns 0
    // and FlyStoredPayout shows its coins at once.
    if (!coin)
        return;
    for (int i = 0; i < settings.maxCoins; ++i) {
        engine::GameObject& instance = coin->Instantiate(owner.GetWorld(), &owner);
        instance.SetActive(false);
        pool_->coins.emplace_back(&instance);
    }
}

int CoinFlight::Fly(engine::Vec2 from, int amount, std::function<void()> onLanded) {
    int launched = 0;
    // With 15 pooled coins and an amount of 20, 15 fly and the last 5 rounds find the pool empty.
    // Coins that land at once inside Launch are queued again in time for later rounds, so then all
    // 20 count.
    for (int i = 0; i < amount; ++i) {
        // A coin destroyed with its screen is skipped like a missing one.
        while (!pool_->coins.empty() && !pool_->coins.front()) pool_->coins.pop_front();
        if (pool_->coins.empty())
            continue;
        engine::Ref<engine::GameObject> coin = pool_->coins.front();
        pool_->coins.pop_front();
        ++launched;
        Launch(*coin.Get(), from, onLanded);
    }
    return launched;
}

void CoinFlight::Launch(engine::GameObject& coin, engine::Vec2 from, const std::function<void()>& onLanded) {
    Pool& pool = *pool_;
    auto* rect = coin.GetComponent<engine::RectTransform>();
    if (!rect) {
        pool.Land(coin, onLanded);
        return;
    }
    // Coins sit in the owner's own rectangle, pinned to its top-left corner.
    const engine::Rect parent = engine::RectTransform::LayoutRectOf(coin.Parent());
    // Canvas positions become offsets from the parent's corner: with the parent at x 100, a start
    // at x 420 is anchored at 320.
    const engine::Vec2 origin{parent.x, parent.y};
    const float spread = pool.settings.spread;
    const engine::Vec2 start{from.x + pool.random.Range(-spread, spread),
                             from.y + pool.random.Range(-spread, spread)};
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetAnchoredPosition({start.x - origin.x, start.y - origin.y});
    coin.SetActive(true);
    auto* tweens = pool.world ? pool.world->GetSystem<engine::TweenSystem>() : nullptr;
    if (!tweens) {
        pool.Land(coin, onLanded);
        return;
    }
    const engine::Vec2 end{pool.targetPosition.x - origin.x, pool.targetPosition.y - origin.y};
    const float duration = pool.random.Range(pool.settings.minAnimDuration, pool.settings.maxAnimDuration);
    std::weak_ptr<Pool> weak = pool_;
    // The coin may be destroyed in flight, so the callback holds a Ref and tests it before
    // touching the object.
    engine::Ref<engine::GameObject> handle(&coin);
    engine::UiTween::AnchorPosTo(*tweens, *rect, end, duration)
        .SetEase(pool.settings.easeType)
        .OnComplete([weak, handle, onLanded] {
            std::shared_ptr<Pool> alive = weak.lock();
            if (!handle)
                return;
            if (alive) {
                alive->Land(*handle.Get(), onLanded);
            } else {
                handle->SetActive(false);
            }
        });
}

void CoinFlight::HoldBack(int coins) const {
    const engine::GameObject* icon = pool_->settings.target.Get();
    if (auto* counter = icon ? icon->GetComponentInParent<ItemCoinUI>() : nullptr)
        counter->SetHeldBack(coins);
}

void CoinFlight::FlyStoredPayout(engine::Vec2 from, int amount, int coins, std::function<void()> onShown) {
    HoldBack(coins);
    // The callback is copied for each coin, so the flag is shared through a pointer: the first
    // copy to run clears it and the others return early. A bool captured by value would let each
    // coin show the payout again.
    auto pending = std::make_shared<bool>(true);
    std::weak_ptr<Pool> weak = pool_;
    auto show = [weak, pending, onShown = std::move(onShown)] {
        if (!*pending)
            return;
        *pending = false;
        if (std::shared_ptr<Pool> alive = weak.lock()) {
            const engine::GameObject* icon = alive->settings.target.Get();
            if (auto* counter = icon ? icon->GetComponentInParent<ItemCoinUI>() : nullptr)
                counter->SetHeldBack(0);
        }
        EventManager::EmitEvent(EventConstants::UPDATE_TXTCOIN);
        if (onShown)
            onShown();
    };
    // With no coin launched no landing will come, so the payout is shown here.
    if (Fly(from, amount, show) == 0)
        show();
}

std::size_t CoinFlight::Pooled() const {
    return pool_->coins.size();
}
bool CoinFlight::IsSetUp() const {
    return pool_->setUp;
}
engine::Vec2 CoinFlight::TargetPosition() const {
    return pool_->targetPosition;
}
void CoinFlight::SeedRandom(std::uint64_t seed) {
    pool_->random.Seed(seed);
}
