/*
 * Registers the car under its own name with the inherited fields.
 */
#include "gameplay/MoveCar.h"

#include "engine/runtime/ComponentRegistry.h"

void MoveCar::Register(engine::ComponentRegistry& registry) {
    auto fields = registry.Register<MoveCar>("MoveCar");
    AddFields(fields);
}
