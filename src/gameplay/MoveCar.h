/*
 * Adds nothing to the shared mover but its own registration.
 */
#pragma once

#include "gameplay/PingPongMover.h"

namespace engine {
class ComponentRegistry;
}

class MoveCar : public PingPongMover {
public:
    static void Register(engine::ComponentRegistry& registry);
};
