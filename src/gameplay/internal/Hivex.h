#pragma once

#include "engine/runtime/Component.h"

namespace engine {
class ComponentRegistry;
}

// Marks a bee hive in a level; the bees around it do the work.
class Hivex : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);
};
