/*
 * Ties a placed object's removal to the END_GAME event or, for the celebration effect, to a timer.
 * Both paths end in the world's Destroy, and OnDestroy then passes AssetReference to the
 * subscribers, which is how the spawner's live list shrinks.
 */
#include "services/spawn/NotifyOnDestroy.h"

#include <algorithm>

#include "core/EventCallback.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/PlayerDataManager.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace {

constexpr float kCelebrationSeconds = 1.0f;

}  // namespace

void NotifyOnDestroy::SubscribeDestroyed(const void* owner, DestroyedHandler handler) {
    UnsubscribeDestroyed(owner);
    destroyed_.push_back({owner, std::move(handler)});
}

void NotifyOnDestroy::UnsubscribeDestroyed(const void* owner) {
    std::erase_if(destroyed_, [owner](const Subscriber& s) { return s.owner == owner; });
}

void NotifyOnDestroy::Start() {
    if (Object().Name() == kCelebrationName) {
        Invoke([this] { GetWorld().Destroy(Object()); }, kCelebrationSeconds);
    }
    EventManager::StartListening(EventConstants::END_GAME,
                                 EventCallback(this, &NotifyOnDestroy::DelayedDestroyLevel));
    listening_ = true;
}

void NotifyOnDestroy::DelayedDestroyLevel() {
    if (PlayerDataManager* data = PlayerDataManager::Instance()) {
        data->SetShowRate(data->ShowRate() + 1);
        data->SetShowUIChooseToilet(data->ShowUIChooseToilet() + 1);
    }
    StartRoutine(DestroyNextFrame());
}

engine::Routine NotifyOnDestroy::DestroyNextFrame() {
    // Waiting a frame keeps the level in the world while the other END_GAME listeners run. An
    // object that is inactive by then is left alone.
    co_await engine::NextFrame();
    if (Object().ActiveInHierarchy()) {
        GetWorld().Destroy(Object());
    }
}

void NotifyOnDestroy::OnDestroy() {
    // Handlers may unsubscribe while they run; they see the list as it was.
    const std::vector<Subscriber> subscribers = destroyed_;
    for (const Subscriber& subscriber : subscribers) {
        subscriber.handler(AssetReference, *this);
    }
    // An object destroyed before its Start ran never began listening, so there is nothing to stop.
    if (listening_) {
        listening_ = false;
        EventManager::StopListening(EventConstants::END_GAME,
                                    EventCallback(this, &NotifyOnDestroy::DelayedDestroyLevel));
    }
}
