#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/FieldTableBuilder.h"
#include "engine/runtime/Vec2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "gameplay/MoveType.h"

// Carries a hazard back and forth along one world axis forever and turns its
// picture to face the way it goes. Bees and cars are the same motion with
// their own looks. Distances are world units, the duration seconds per leg.
class PingPongMover : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    bool IsFacingRight() const { return _isFacingRight; }
    // Seconds of one trip there and back: the hazard's whole cycle.
    float CycleSeconds() const { return 2.0f * moveDuration; }
    bool IsFacingTop() const { return _isFacingTop; }

protected:
    template <typename T>
    static void AddFields(engine::FieldTableBuilder<T>& fields) {
        fields.Field("moveDistance", &PingPongMover::moveDistance)
            .Field("moveDuration", &PingPongMover::moveDuration)
            .Field("moveEaseType", &PingPongMover::moveEaseType)
            .Field("moveType", &PingPongMover::moveType)
            .Field("_previousPosition", &PingPongMover::_previousPosition)
            .Field("_isFacingRight", &PingPongMover::_isFacingRight)
            .Field("_isFacingTop", &PingPongMover::_isFacingTop);
    }

private:
    float Coordinate() const;
    void SetCoordinate(float value);
    void CheckFacing();
    void Flip(bool& facing);

    float moveDistance = 0.0f;
    float moveDuration = 1.0f;
    engine::EaseType moveEaseType = engine::EaseType::Linear;
    engine::Vec2 _previousPosition{};
    bool _isFacingRight = true;
    bool _isFacingTop = true;
    engine::Tween _tweener;
    MoveType moveType = MoveType::X;
};
