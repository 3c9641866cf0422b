/*
 * Contacts and bus events only set flags and the target here; FixedUpdate reads them on each
 * physics step and chooses between chasing and standing. A contact on the player layer arms the
 * chase and END_DISTANCE_LINE disarms it until the next contact. NO_MOVE and CHECK_WIN set a
 * second flag that outranks the first and that no method here clears.
 */
#include "gameplay/Monster.h"

#include <cmath>

#include "core/EventCallback.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "engine/anim/AnimatorComponent.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "gameplay/internal/LevelContract.h"

void Monster::Register(engine::ComponentRegistry& registry) {
    registry.Register<Monster>("Monster")
        .Field("speed", &Monster::speed)
        .Field("isMove", &Monster::isMove)
        .Field("isNoMovePlayer", &Monster::isNoMovePlayer)
        .Field("_previousPosition", &Monster::_previousPosition)
        .Field("_isFacingRight", &Monster::_isFacingRight);
}

void Monster::Awake() {
    _anim.Reset(Object().GetComponentInChildren<engine::AnimatorComponent>(true));
}

void Monster::OnEnable() {
    // Each subscription has its counterpart in OnDisable, so add or remove them in pairs.
    EventManager::StartListening(EventConstants::END_DISTANCE_LINE,
                                 EventCallback(this, &Monster::StopChasing));
    EventManager::StartListening(EventConstants::NO_MOVE, EventCallback(this, &Monster::Freeze));
    EventManager::StartListening(EventConstants::CHECK_WIN, EventCallback(this, &Monster::Freeze));
}

void Monster::OnDisable() {
    EventManager::StopListening(EventConstants::END_DISTANCE_LINE,
                                EventCallback(this, &Monster::StopChasing));
    EventManager::StopListening(EventConstants::NO_MOVE, EventCallback(this, &Monster::Freeze));
    EventManager::StopListening(EventConstants::CHECK_WIN, EventCallback(this, &Monster::Freeze));
}

void Monster::OnTriggerEnter(engine::Collider& other) {
    if (other.Layer() != engine::Layers::NameToLayer(LevelContract::LAYER_PLAYER)) {
        return;
    }
    isMove = true;
    // A later contact replaces the target, so the monster follows the character that entered last.
    _targetObject.Reset(&other.Object());
}

void Monster::FixedUpdate() {
    // Facing is judged from the movement since the previous step, before this step's move. A
    // frozen monster keeps the facing it had.
    if (!isNoMovePlayer) {
        CheckForDirectionChange();
    }
    // Without a target the monster stands still even if isMove was set through its registered
    // field.
    engine::GameObject* target = _targetObject.Get();
    if (isMove && !isNoMovePlayer && target) {
        SetRunning(true);
        Chase(*target);
    } else {
        SetRunning(false);
    }
}

void Monster::StopChasing() {
    isMove = false;
}

void Monster::Freeze() {
    isNoMovePlayer = true;
}

void Monster::CheckForDirectionChange() {
    engine::Transform& t = GetTransform();
    float dx = t.Position().x - _previousPosition.x;
    // Going from x 2.0 to 1.9 gives dx -0.1, which turns a right-facing monster; dx 0 keeps the
    // facing.
    if ((dx < 0.0f && _isFacingRight) || (dx > 0.0f && !_isFacingRight)) {
        _isFacingRight = !_isFacingRight;
        engine::Vec2 scale = t.LocalScale();
        t.SetLocalScale({-scale.x, scale.y});
    }
    _previousPosition = t.Position();
}

// The step is taken in the monster's own frame, as authored: a rotated
// monster walks a rotated course.
void Monster::Chase(engine::GameObject& target) {
    engine::Transform& t = GetTransform();
    // Normalizing keeps the pace independent of distance: speed 1 with a 0.02 s step moves 0.02
    // units.
    engine::Vec2 towards = (target.GetTransform().Position() - t.Position()).Normalized();
    float step = speed * GetWorld().Time().FixedDeltaTime();
    t.Translate(t.TransformDirection(towards * step));
}

void Monster::SetRunning(bool running) {
    if (engine::AnimatorComponent* anim = _anim.Get(); anim && anim->GetAnimator()) {
        anim->SetBool("Run", running);
    }
}
