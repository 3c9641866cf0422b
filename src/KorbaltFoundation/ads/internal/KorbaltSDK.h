#pragma once

#include "engine/runtime/Component.h"

namespace KorbaltFoundation {

// Placed in the first scene: makes the ads facade and the main-thread
// dispatcher exist from start-up on, on the main thread.
class KorbaltSDK : public engine::Component {
public:
    void Awake() override;
};

}  // namespace KorbaltFoundation
