#pragma once

#include "engine/runtime/Component.h"

// Keeps its object (its root, with everything under it) across scene loads,
// from its first frame on.
class PersistentObject : public engine::Component {
public:
    void Start() override;
};
