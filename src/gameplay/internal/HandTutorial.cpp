/*
 * Shows a hand moving along the hint line and switches it on and off by events. Awake subscribes
 * and decides whether the hand starts visible; each enabling then starts a walk through Walk. Two
 * flags govern its return after a press: hiddenByDrawing_ records that a visible hand was hidden,
 * and lineCompleted_ ends such returns for good. The subscriptions last until OnDestroy, because a
 * hidden hand must still hear the event that shows it.
 */
#include "gameplay/internal/HandTutorial.h"

#include "core/EventCallback.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/PlayerDataManager.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenSystem.h"
#include "gameplay/GameHint.h"

namespace {
// Levels 0 and 1 start with the hand visible; from level 2 on it starts hidden unless isActiveHand
// is set.
constexpr int kFirstLevelWithoutTutorial = 2;
constexpr int kPathSamplesPerSegment = 10;

// The stored normal level; 0 (the tutorial's look) without a player record.
int CurrentLevel() {
    const PlayerDataManager* data = PlayerDataManager::Instance();
    return data ? data->GetDataLevelGame() : 0;
}
}  // namespace

void HandTutorial::Awake() {
    GetTransform().SetRotation(HAND_ROTATION);
    // A renderer that is already assigned wins; otherwise the one on this object is used.
    if (!_hand) {
        _hand.Reset(Object().GetComponent<engine::SpriteRenderer>());
    }
    EventManager::StartListening(EventConstants::ACTIVE_HAND_HINT,
                                 EventCallback(this, &HandTutorial::ShowHand));
    EventManager::StartListening(EventConstants::COMPLETE_DRAWING,
                                 EventCallback(this, &HandTutorial::HideHand));
    EventManager::StartListening(EventConstants::STROKE_FAILED,
                                 EventCallback(this, &HandTutorial::ShowAgainAfterAFailedStroke));
    EventManager::StartListening(EventConstants::ACTIVE_LINE,
                                 EventCallback(this, &HandTutorial::OnLineCompleted));
    // Comes after the subscriptions, so a hand switched off here can still be brought back by
    // ACTIVE_HAND_HINT.
    if (CurrentLevel() >= kFirstLevelWithoutTutorial && !isActiveHand) {
        Object().SetActive(false);
    }
}

void HandTutorial::OnEnable() {
    // Keeps a walk from starting on an object that Awake has just switched off.
    if (Object().ActiveInHierarchy()) {
        Walk();
    }
}

void HandTutorial::OnDestroy() {
    EventManager::StopListening(EventConstants::ACTIVE_HAND_HINT,
                                EventCallback(this, &HandTutorial::ShowHand));
    EventManager::StopListening(EventConstants::COMPLETE_DRAWING,
                                EventCallback(this, &HandTutorial::HideHand));
    EventManager::StopListening(EventConstants::STROKE_FAILED,
                                EventCallback(this, &HandTutorial::ShowAgainAfterAFailedStroke));
    EventManager::StopListening(EventConstants::ACTIVE_LINE,
                                EventCallback(this, &HandTutorial::OnLineCompleted));
}

void HandTutorial::ShowHand() {
    Object().SetActive(true);
}

void HandTutorial::HideHand() {
    // Read before SetActive changes it. The "or" keeps the flag when a second press finds the hand
    // already hidden, while a hand that was not showing in the first place never sets it.
    hiddenByDrawing_ = hiddenByDrawing_ || Object().ActiveSelf();
    Object().SetActive(false);
}

void HandTutorial::ShowAgainAfterAFailedStroke() {
    if (!hiddenByDrawing_ || lineCompleted_)
        return;
    // Lowered so that the next press records anew whether it hid the hand.
    hiddenByDrawing_ = false;
    ShowHand();
}

void HandTutorial::OnLineCompleted() {
    lineCompleted_ = true;
}

// A new walk does not stop one started by an earlier showing.
void HandTutorial::Walk() {
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!lineRenderer || !tweens) {
        return;
    }
    pathArray = lineRenderer->Positions();
    // Only level 1 gets the 1.1 s walk; level 0, which also stands for a missing player record,
    // gets 2.5 s.
    _timeMove = CurrentLevel() == 1 ? FIRST_LEVEL_WALK : LATER_LEVEL_WALK;
    const std::vector<engine::LineRenderer*> lines = LinesToWalk();
    // The list holds at least the hand's own line, so a size of 1 means there is nothing further
    // to walk.
    if (lines.size() <= 1) {
        // The walk keeps the tween library's default ease.
        tweener = tweens->PathTo(GetTransform(), pathArray, _timeMove, kPathSamplesPerSegment)
                      .SetLoops(-1, engine::LoopType::Restart);
        return;
    }
    // Every line of the hint in turn, each in the time of one walk.
    walks = tweens->CreateSequence();
    // The steps run one after another: three lines in level 1 take 3 * 1.1 = 3.3 s per round.
    for (engine::LineRenderer* line : lines) {
        walks.Append(tweens->PathTo(GetTransform(), line->Positions(), _timeMove, kPathSamplesPerSegment));
    }
    walks.SetLoops(-1, engine::LoopType::Restart).SetLink(Object());
}

std::vector<engine::LineRenderer*> HandTutorial::LinesToWalk() const {
    std::vector<engine::LineRenderer*> lines{lineRenderer.Get()};
    const GameHint* hint = lineRenderer->Object().GetComponentInParent<GameHint>();
    if (!hint)
        return lines;
    for (engine::LineRenderer* line : GameHint::LinesOf(hint->Object())) {
        // Skips its own line, which is already first in the list, and lines with fewer than 2
        // points, which give no path to walk.
        if (line != lineRenderer.Get() && line->PositionCount() >= 2)
            lines.push_back(line);
    }
    return lines;
}

void HandTutorial::CompleteModehand() {
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!tweens || !_hand) {
        return;
    }
    // The callback holds its own copy of the reference and tests it on each step, so a renderer
    // that has gone is skipped.
    engine::Ref<engine::SpriteRenderer> hand = _hand;
    tweens
        ->FloatFromTo(1.0f, 0.0f, FADE_OUT,
                      [hand](float alpha) {
                          if (hand) {
                              hand->SetColor(hand->GetColor().WithAlpha(alpha));
                          }
                      })
        .SetLink(Object());
}
