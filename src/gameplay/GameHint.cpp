#include "gameplay/GameHint.h"

#include <algorithm>

#include "core/EventCallback.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/PlayerDataManager.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace {
// Levels from this number on keep their hint hidden until it is asked for.
constexpr int kFirstLevelWithoutTutorial = 2;
constexpr double kHoldAtEnds = 0.01;

// The stored normal level; 0 (the tutorial's look) without a player record.
int CurrentLevel() {
    const PlayerDataManager* data = PlayerDataManager::Instance();
    return data ? data->GetDataLevelGame() : 0;
}
}  // namespace

std::vector<engine::LineRenderer*> GameHint::LinesOf(const engine::GameObject& hint) {
    std::vector<engine::LineRenderer*> lines;
    for (engine::LineRenderer* own : hint.GetComponents<engine::LineRenderer>()) lines.push_back(own);
    for (const engine::GameObject* child : hint.Children()) {
        for (engine::LineRenderer* line : LinesOf(*child)) lines.push_back(line);
    }
    return lines;
}

void GameHint::Awake() {
    _lineHint.Reset(Object().GetComponentInChildren<engine::LineRenderer>(true));
    // A level with two characters has two lines to show, not one.
    for (engine::LineRenderer* line : LinesOf(Object())) _linesHint.emplace_back(line);
    EventManager::StartListening(EventConstants::ACTIVE_HINT, EventCallback(this, &GameHint::ShowHint));
    if (CurrentLevel() >= kFirstLevelWithoutTutorial && !isActiveHint) {
        Object().SetActive(false);
    }
}

void GameHint::OnEnable() {
    // Awake may have just hidden the hint: a hidden hint does not pulse.
    if (Object().ActiveInHierarchy()) {
        StartRoutine(Pulse());
    }
}

void GameHint::OnDestroy() {
    EventManager::StopListening(EventConstants::ACTIVE_HINT, EventCallback(this, &GameHint::ShowHint));
}

void GameHint::ShowHint() {
    Object().SetActive(true);
}

void GameHint::HideHint() {
    Object().SetActive(false);
}

// About one second per pulse with the default duration: 0.2 → 1 → 0.2.
engine::Routine GameHint::Pulse() {
    float elapsed = 0.0f;
    for (;;) {
        while (elapsed < fadeDuration) {
            WriteAlpha(MIN_ALPHA + (1.0f - MIN_ALPHA) * std::clamp(elapsed / fadeDuration, 0.0f, 1.0f));
            co_await engine::NextFrame();
            elapsed += GetWorld().Time().DeltaTime();
        }
        WriteAlpha(1.0f);
        co_await engine::Wait(kHoldAtEnds);
        while (elapsed > 0.0f) {
            WriteAlpha(1.0f - (1.0f - MIN_ALPHA) * std::clamp(1.0f - elapsed / fadeDuration, 0.0f, 1.0f));
            co_await engine::NextFrame();
            elapsed -= GetWorld().Time().DeltaTime();
        }
        WriteAlpha(MIN_ALPHA);
        co_await engine::Wait(kHoldAtEnds);
    }
}

void GameHint::WriteAlpha(float alpha) {
    for (const engine::Ref<engine::LineRenderer>& line : _linesHint) {
        if (!line)
            continue;
        line->SetGradientAlpha(alpha);
    }
}
