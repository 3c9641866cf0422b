#pragma once

#include <functional>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

// The asset spawner's companion on every object it places. It removes a
// normal level one frame after the "endGame" of its run (the celebration
// effect one second after its start) and tells its subscribers when the
// object is destroyed, so the spawner can release the asset.
class NotifyOnDestroy : public engine::Component {
public:
    using DestroyedHandler = std::function<void(int assetReference, NotifyOnDestroy& sender)>;

    static constexpr const char* kCelebrationName = "ConfettiBlastRainbow(Clone)";

    // The spawner's number of the asset this object was made from.
    int AssetReference = -1;

    // A later subscription with the same owner replaces the earlier one.
    void SubscribeDestroyed(const void* owner, DestroyedHandler handler);
    void UnsubscribeDestroyed(const void* owner);

    void Start() override;
    void OnDestroy() override;

    // The "endGame" listener: counts the run, then removes the object next frame.
    void DelayedDestroyLevel();

private:
    struct Subscriber {
        const void* owner;
        DestroyedHandler handler;
    };

    engine::Routine DestroyNextFrame();

    std::vector<Subscriber> destroyed_;
    bool listening_ = false;
};
