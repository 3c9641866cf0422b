#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

namespace engine {
class LineRenderer;
}

// The pre-drawn solution line of a level. Shown from the start in level 1
// (or whenever isActiveHint is set), otherwise on the HUD's hint request;
// while shown it pulses, fading its whole gradient between 0.2 and 1.
class GameHint : public engine::Component {
public:
    static constexpr float MIN_ALPHA = 0.2f;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void ShowHint();  // "activehint"
    void HideHint();

    engine::LineRenderer* LineHint() const { return _lineHint.Get(); }

    engine::Ref<engine::LineRenderer> _lineHint;
    float fadeDuration = 0.5f;
    bool isActiveHint = false;

private:
    engine::Routine Pulse();
    void WriteAlpha(float alpha);
};
