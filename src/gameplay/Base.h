#pragma once

#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"
#include "engine/tween/Tween.h"

namespace engine {
class AnimatorComponent;
class Collider;
class GameObject;
class SkeletonAnimation;
}  // namespace engine

class DrawLine;

// The walking half of a character. A Normal character walks its completed
// line once every character of the level has one: 0.25 s after the last
// completion, and every walk lasts 2 s whatever its length, so all arrive
// together. A Mode character walks each released leg at 2 units per second.
// On the way it pushes rocks, remembers teleports, picks up gifts and turns
// to face where it goes, until it enters a toilet trigger.
class Base : public engine::Component {
public:
    static constexpr float START_DELAY = 0.25f;
    static constexpr float WALK_DURATION = 2.0f;
    static constexpr float MODE_SPEED = 2.0f;
    static constexpr float ROCK_IMPULSE = 3.0f;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Bus listeners.
    void CheckMoveTotalPlayer();        // "movePlayer"
    void CheckMouseUpLinePlayer();      // "checkMouseUp"
    void CheckMouseUpLinePlayerMode();  // "mouseUpline"
    void NoMovePlayer();                // "checkLose"
    void CheckCollisionWood();          // "checkCollisionWood"
    void CheckCollisionExitWood();      // "check_collision_exit_wood"

    void DelayMove();
    void DelayMoveMode();
    void SpawnFx();
    void EndLine();
    void CheckForDirectionChange();
    void FlipObject();
    void ChangeTransformPlayer();

    bool IsMovePlayer() const { return _isMovePlayer; }
    bool IsMoveUp() const { return _isMoveUp; }
    bool IsMoveUpMode() const { return _isMoveUpMode; }
    bool IsFacingRight() const { return _isFacingRight; }

    // ---- authored ----
    engine::Ref<DrawLine> drawLine;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    GenderType genderType = GenderType::MEN;
    engine::Ref<engine::AnimatorComponent> anim;
    std::string menAnimator;         // the man's state machine
    std::string girlAnimator;        // the girl's
    std::string defaultMenAnimator;  // the man in the skin "default"
    std::string menSkeleton;         // the man's first skeleton
    std::string menSkeleton2;        // the man's second skeleton, worn by the skin "default"
    std::string girlSkeleton;
    engine::Ref<engine::GameObject> fx;
    CharacterType characterType = CharacterType::Normal;
    engine::Ref<engine::GameObject> lockObj;

    // ---- run state ----
    std::vector<engine::Vec2> positions;
    float curDelay = START_DELAY;  // counts down in physics steps and is never reset
    int countDown = 1;             // walks that may still start
    engine::Tween tween;
    engine::Vec2 _previousPosition{};
    bool _isFacingRight = false;
    engine::Ref<engine::Collider> _collision;  // the last toilet trigger entered
    bool isFlip = false;
    bool isWood = false;
    engine::Ref<engine::GameObject> curTeleport;
    engine::Ref<engine::GameObject> line;
    bool isDraw = false;

protected:
    bool _isMovePlayer = false;
    bool _isMoveUp = false;
    bool _isMoveUpMode = false;
    int _countMouseUp = 0;

private:
    void Listen(bool on);
    void SetTrigger(const char* trigger);
    void StartWalk(bool speedBased);
    void Arrive();
    void PushRock(engine::Collider& rock);
    void PickGift(engine::GameObject& gift);
};
