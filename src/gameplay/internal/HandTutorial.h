#pragma once

#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

// The tutorial hand: walks the hint line in a loop (1.1 s per walk in level
// 1, 2.5 s later), and then each further line of the same hint in turn, shown from the start in level 1 (or
// whenever isActiveHand is set), otherwise on the HUD's request, and hidden by the first press on a
// character. A hand that a press hid comes back when that stroke fails, until a line is completed: a
// player who has not yet managed one is shown the way again.
class HandTutorial : public engine::Component {
public:
    static constexpr float HAND_ROTATION = 60.0f;
    static constexpr float FIRST_LEVEL_WALK = 1.1f;
    static constexpr float LATER_LEVEL_WALK = 2.5f;
    static constexpr float FADE_OUT = 5.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void ShowHand();                     // "activeHandHint"
    void HideHand();                     // "completeDrawing"
    void ShowAgainAfterAFailedStroke();  // "strokeFailed"
    void OnLineCompleted();              // "activeLine"
    // Fades the hand out over 5 s (for the level assets).
    void CompleteModehand();

    float _timeMove = 0.0f;
    engine::Ref<engine::SpriteRenderer> _hand;
    std::vector<engine::Vec2> pathArray;
    engine::Ref<engine::LineRenderer> lineRenderer;
    bool isActiveHand = false;
    engine::Tween tweener;
    engine::Sequence walks;  // the walk over several lines

private:
    bool hiddenByDrawing_ = false;
    bool lineCompleted_ = false;

    void Walk();
    // The lines to walk: its own, then the hint's others in their order.
    std::vector<engine::LineRenderer*> LinesToWalk() const;
};
