#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"

namespace engine {

class ComponentRegistry;
class LineRenderer;
class SpriteRenderer;
class TextRenderer;

// Runs the engine sandbox (content/Sandbox.json): walks `walker` along the
// points of the `route` line (world space; round again and again when the
// line loops, so the walker should stand on its first point) at `walkSpeed`
// units per second, running and facing the way it goes; puts on the next of `skins` every `skinSeconds`,
// naming it on `skinLabel`; and swaps `toggle` through `toggleSprites` every `toggleSeconds`. Anything left
// out is simply not done.
class SandboxDirector : public Component {
public:
    // Type "SandboxDirector", with the fields above.
    static void Register(ComponentRegistry& registry);

    void Start() override;
    void Update() override;

    // The skin worn now (empty before the first).
    const std::string& CurrentSkin() const { return currentSkin_; }

private:
    void StartWalk();
    void NextSkin();
    void NextToggleSprite();
    void FaceTheWayItGoes();

    Ref<GameObject> walker_;
    Ref<LineRenderer> route_;
    float walkSpeed_ = 1.5f;
    std::vector<std::string> skins_;
    float skinSeconds_ = 1.5f;
    Ref<TextRenderer> skinLabel_;
    Ref<SpriteRenderer> toggle_;
    std::vector<std::string> toggleSprites_;
    float toggleSeconds_ = 1.0f;

    std::size_t skinIndex_ = 0;
    std::size_t toggleIndex_ = 0;
    std::string currentSkin_;
    float lastWalkerX_ = 0.0f;
};

}  // namespace engine
