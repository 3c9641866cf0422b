#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/TemplateRef.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

// The level's backdrop; it starts its ambient effect at `_pointFx`.
class BGGame : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    void Awake() override;

private:
    engine::Ref<engine::GameObject> _pointFx;
    engine::TemplateRef _fx;
};
