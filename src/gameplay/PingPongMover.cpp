/*
 * Awake starts an endless yoyo tween that reads and writes one coordinate through the two
 * accessors. Update then compares the position with the one from the previous frame and mirrors
 * the picture when the direction has reversed. Facing thus follows the actual movement, not the
 * tween's state.
 */
#include "gameplay/PingPongMover.h"

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenSystem.h"

void PingPongMover::Awake() {
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!tweens) {
        engine::Log::Error("Mover " + Object().Name() +
                           ": the world has no TweenSystem, it stays where it is");
        return;
    }
    // With moveDistance 2, a start of 3 runs to 1, a start of -3 to -1 and a start of 0 to 2.
    float start = Coordinate();
    // Movers placed right of (or above) the centre go inwards first, so the
    // authored position is always one end of the track.
    float end = start > 0.0f ? start - moveDistance : start + moveDistance;
    // Both accessors capture this, so the tween is linked to the owning object.
    _tweener = tweens
                   ->FloatTo([this] { return Coordinate(); }, [this](float v) { SetCoordinate(v); }, end,
                             moveDuration)
                   .SetEase(moveEaseType)
                   .SetLoops(-1, engine::LoopType::Yoyo)
                   .SetLink(Object());
    _tweener.Play();
}

void PingPongMover::Update() {
    CheckFacing();
    // Stored after the check; storing it earlier would make every comparison equal and the picture
    // would never turn.
    _previousPosition = GetTransform().Position();
}

float PingPongMover::Coordinate() const {
    engine::Vec2 p = GetTransform().Position();
    return moveType == MoveType::X ? p.x : p.y;
}

void PingPongMover::SetCoordinate(float value) {
    // The whole position is read afresh so that the other coordinate is kept.
    engine::Vec2 p = GetTransform().Position();
    (moveType == MoveType::X ? p.x : p.y) = value;
    GetTransform().SetPosition(p);
}

void PingPongMover::CheckFacing() {
    engine::Vec2 p = GetTransform().Position();
    if (moveType == MoveType::X) {
        if ((p.x < _previousPosition.x && _isFacingRight) || (p.x > _previousPosition.x && !_isFacingRight)) {
            Flip(_isFacingRight);
        }
        return;
    }
    if ((p.y < _previousPosition.y && _isFacingTop) || (p.y > _previousPosition.y && !_isFacingTop)) {
        Flip(_isFacingTop);
    }
}

// Vertical movers mirror horizontally too: the art has no upside-down look.
void PingPongMover::Flip(bool& facing) {
    facing = !facing;
    engine::Vec2 scale = GetTransform().LocalScale();
    GetTransform().SetLocalScale({-scale.x, scale.y});
}
