/*
 * Registers the Bee component and leaves its fields to AddFields.
 */
#include "gameplay/Bee.h"

#include "engine/runtime/ComponentRegistry.h"

void Bee::Register(engine::ComponentRegistry& registry) {
    auto fields = registry.Register<Bee>("Bee");
    AddFields(fields);
}
