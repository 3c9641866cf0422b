#pragma once

#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

// The pre-drawn solution of a level, one line per character. Shown from the
// start in level 1 (or whenever isActiveHint is set), otherwise on the HUD's
// hint request; while shown every line pulses, fading its whole gradient
// between 0.2 and 1.
class GameHint : public engine::Component {
public:
    static constexpr float MIN_ALPHA = 0.2f;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void ShowHint();  // "activehint"
    void HideHint();

    engine::LineRenderer* LineHint() const { return _lineHint.Get(); }
    // Every line of the hint, in the level's order (the first is _lineHint).
    static std::vector<engine::LineRenderer*> LinesOf(const engine::GameObject& hint);

    engine::Ref<engine::LineRenderer> _lineHint;
    std::vector<engine::Ref<engine::LineRenderer>> _linesHint;
    float fadeDuration = 0.5f;
    bool isActiveHint = false;

private:
    engine::Routine Pulse();
    void WriteAlpha(float alpha);
};
