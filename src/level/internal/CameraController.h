#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"

// Keeps the gameplay scene's camera object across scene loads. The first
// holder is Instance and survives loads; a second destroys its own object.
class CameraController : public engine::Component {
public:
    static CameraController* Instance();

    void Awake() override;
    void OnDestroy() override;

    engine::GameObject* Camera() const { return _camera.Get(); }

    engine::Ref<engine::GameObject> _camera;  // the scene's camera object

private:
    static engine::Ref<CameraController>& Slot();
};
