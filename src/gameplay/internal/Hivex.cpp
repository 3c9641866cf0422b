/*
 * Registers the component by name, with no fields to fill.
 */
#include "gameplay/internal/Hivex.h"

#include "engine/runtime/ComponentRegistry.h"

void Hivex::Register(engine::ComponentRegistry& registry) {
    registry.Register<Hivex>("Hivex");
}
