/*
 * Creates one effect from a template when the backdrop awakes; if either reference is missing, it
 * logs an error and creates nothing.
 */
#include "gameplay/internal/BGGame.h"

#include "engine/log/Log.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/Transform.h"

void BGGame::Register(engine::ComponentRegistry& registry) {
    registry.Register<BGGame>("BGGame").Field("_pointFx", &BGGame::_pointFx).Field("_fx", &BGGame::_fx);
}

void BGGame::Awake() {
    auto fx = _fx.Get();
    if (!fx || !_pointFx) {
        engine::Log::Error("BGGame " + Object().Name() +
                           ": _fx or _pointFx is not set, no background effect");
        return;
    }
    // Position comes from the point object, while this object is passed as the parent.
    engine::GameObject& effect =
        engine::Instantiate(GetWorld(), *fx, _pointFx->GetTransform().Position(), &Object());
    // The effect starts unrotated, whatever the template holds.
    effect.GetTransform().SetRotation(0.0f);
}
