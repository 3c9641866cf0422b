/*
 * Slides a handle between its resting point and the mirrored point as a Toggle changes. Awake()
 * finds the parts, stores the resting point and subscribes to the toggle; OnSwitch() derives the
 * target from that point and starts the slide; OnDestroy() ends the subscription.
 */
#include "ui/popups/internal/SwitchToogle.h"

#include "engine/log/Log.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTween.h"

void SwitchToogle::Register(engine::ComponentRegistry& registry) {
    registry.Register<SwitchToogle>("SwitchToogle")
        .Field("uiHandleRectTransform", &SwitchToogle::uiHandleRectTransform)
        .Field("backgroundActiveColor", &SwitchToogle::backgroundActiveColor)
        .Field("handleActiveColor", &SwitchToogle::handleActiveColor);
}

void SwitchToogle::Awake() {
    toggle.Reset(Object().GetComponent<engine::Toggle>());
    engine::RectTransform* handle = uiHandleRectTransform.Get();
    if (!toggle || !handle) {
        engine::Log::Error("SwitchToogle on '" + Object().Name() +
                           "': needs a Toggle on its object and a handle (" +
                           "uiHandleRectTransform); the switch stays still");
        return;
    }
    // Has to be read before the handle first moves, since both end points are derived from it.
    handlePosition = handle->AnchoredPosition();
    if (engine::GameObject* track = handle->Object().Parent())
        backgroundImage.Reset(track->GetComponent<engine::UiImage>());
    handleImage.Reset(handle->Object().GetComponent<engine::UiImage>());
    if (backgroundImage)
        backgroundDefaultColor = backgroundImage->GetColor();
    if (handleImage)
        handleDefaultColor = handleImage->GetColor();
    // The callback holds a Ref and tests it, so a change that arrives after the switch is gone
    // does nothing. The `this` passed to Subscribe() is the key OnDestroy() unsubscribes by.
    engine::Ref<SwitchToogle> self(this);
    toggle->OnValueChanged().Subscribe(
        [self](bool on) {
            if (self)
                self->OnSwitch(on);
        },
        this);
    // The subscription reports later changes, so a toggle that is already on is moved here; one
    // that is off already has its handle in place.
    if (toggle->IsOn())
        OnSwitch(true);
}

void SwitchToogle::OnDestroy() {
    if (engine::Toggle* own = toggle.Get())
        own->OnValueChanged().UnsubscribeAll(this);
}

void SwitchToogle::OnSwitch(bool on) {
    engine::RectTransform* handle = uiHandleRectTransform.Get();
    engine::TweenSystem* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!handle)
        return;
    // A resting point of (-30, 0) gives (30, 0) for on, so the anchor has to lie midway between
    // the two ends.
    const engine::Vec2 target = on ? engine::Vec2{-handlePosition.x, -handlePosition.y} : handlePosition;
    if (!tweens) {
        handle->SetAnchoredPosition(target);
        return;
    }
    // A quick second press would otherwise leave two tweens pulling the same handle to opposite
    // ends.
    tweens->KillTarget(handle);
    engine::UiTween::AnchorPosTo(*tweens, *handle, target, kSlideSeconds)
        .SetEase(engine::EaseType::InOutBack)
        .SetUpdateRealtime();
}
