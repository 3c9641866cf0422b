/*
 * Plays the sandbox demo: Start hands the walk to the TweenSystem, then shows the first skin and
 * the first toggle sprite and sets a repeating timer for each. From then on the tween moves the
 * walker and Update only looks at how far it got since the last frame, mirroring it to face that
 * way. The three parts are set up separately, so a route that StartWalk refuses leaves the skins
 * and the toggle running.
 */
#include "engine/setup/internal/SandboxDirector.h"

#include <cmath>

#include "engine/anim/AnimatorComponent.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/log/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// Below this much sideways movement in a frame the walker keeps its facing.
constexpr float kTurnThreshold = 1e-4f;

}  // namespace

void SandboxDirector::Register(ComponentRegistry& registry) {
    registry.Register<SandboxDirector>("SandboxDirector")
        .Field("walker", &SandboxDirector::walker_)
        .Field("route", &SandboxDirector::route_)
        .Field("walkSpeed", &SandboxDirector::walkSpeed_)
        .Field("skins", &SandboxDirector::skins_)
        .Field("skinSeconds", &SandboxDirector::skinSeconds_)
        .Field("skinLabel", &SandboxDirector::skinLabel_)
        .Field("toggle", &SandboxDirector::toggle_)
        .Field("toggleSprites", &SandboxDirector::toggleSprites_)
        .Field("toggleSeconds", &SandboxDirector::toggleSeconds_);
}

void SandboxDirector::Start() {
    StartWalk();
    if (walker_ && !skins_.empty()) {
        // Called directly for the first skin, as the timer waits skinSeconds_ before its own first
        // call.
        NextSkin();
        InvokeRepeating([this] { NextSkin(); }, skinSeconds_, skinSeconds_);
    }
    if (toggle_ && !toggleSprites_.empty()) {
        NextToggleSprite();
        InvokeRepeating([this] { NextToggleSprite(); }, toggleSeconds_, toggleSeconds_);
    }
}

void SandboxDirector::StartWalk() {
    if (!walker_ || !route_) {
        return;
    }
    std::vector<Vec2> path = route_->Positions();
    // The closing leg is not among the points, so the first is added again: A, B, C becomes A, B,
    // C, A and a round ends where the next begins.
    if (route_->Loop() && !path.empty()) {
        path.push_back(path.front());
    }
    auto* tweens = GetWorld().GetSystem<TweenSystem>();
    if (path.size() < 2 || !route_->UseWorldSpace() || !tweens) {
        Log::Error("SandboxDirector on \"" + Object().Name() +
                   "\": the route needs 2 or more world-space points and the world a TweenSystem");
        return;
    }
    // Seeds the facing check, so the first step is measured from where the walker stands and not
    // from 0.
    lastWalkerX_ = walker_->GetTransform().Position().x;
    tweens->PathTo(walker_->GetTransform(), std::move(path), walkSpeed_)
        .SetSpeedBased()
        .SetEase(EaseType::Linear)
        .SetLoops(-1)
        .SetLink(*walker_);
    if (auto* animator = walker_->GetComponent<AnimatorComponent>()) {
        animator->SetTrigger("Run");
    }
}

void SandboxDirector::NextSkin() {
    auto* animation = walker_ ? walker_->GetComponent<SkeletonAnimation>() : nullptr;
    if (!animation || !animation->GetSkeleton()) {
        return;
    }
    // The index only grows and the modulo wraps it: three skins come up as 0, 1, 2, 0. It moves on
    // even when SetSkin refuses the name, so the next tick tries the following skin while
    // currentSkin_ and the label keep the last one that worked.
    const std::string& skin = skins_[skinIndex_++ % skins_.size()];
    if (!animation->GetSkeleton()->SetSkin(skin)) {
        Log::Error("SandboxDirector on \"" + Object().Name() + "\": the walker has no skin \"" + skin + "\"");
        return;
    }
    currentSkin_ = skin;
    if (skinLabel_) {
        skinLabel_->SetText(skin);
    }
}

void SandboxDirector::NextToggleSprite() {
    // Start schedules this only for a non-empty list, which the modulo needs.
    toggle_->SetSprite(toggleSprites_[toggleIndex_++ % toggleSprites_.size()]);
}

void SandboxDirector::Update() {
    FaceTheWayItGoes();
}

void SandboxDirector::FaceTheWayItGoes() {
    if (!walker_) {
        return;
    }
    Transform& transform = walker_->GetTransform();
    float x = transform.Position().x;
    float step = x - lastWalkerX_;
    lastWalkerX_ = x;
    if (std::abs(step) < kTurnThreshold) {
        return;
    }
    Vec2 scale = transform.LocalScale();
    // Taking the absolute value first keeps the size and replaces only the sign: with scale 0.5, a
    // step from x 2.0 to 1.9 gives -0.5, and a later step right gives 0.5 again.
    scale.x = std::abs(scale.x) * (step < 0 ? -1.0f : 1.0f);
    transform.SetLocalScale(scale);
}

}  // namespace engine
