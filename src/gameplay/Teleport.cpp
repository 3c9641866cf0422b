/*
 * Only registers the destination field; the move itself happens elsewhere.
 */
#include "gameplay/Teleport.h"

#include "engine/runtime/ComponentRegistry.h"

void Teleport::Register(engine::ComponentRegistry& registry) {
    registry.Register<Teleport>("Teleport").Field("destination", &Teleport::destination);
}
