/*
 * Ties component names and authored field names to the C++ members that receive the values, then
 * passes the same registry on to the level flow registration. The quoted strings are the lookup
 * keys, so changing one breaks templates written with the old name.
 */
#include "level/LevelComponents.h"

#include "engine/runtime/ComponentRegistry.h"
#include "level/GameManager.h"
#include "level/LevelConstraint.h"
#include "level/internal/LevelFlowComponents.h"

void RegisterLevelComponents(engine::ComponentRegistry& registry) {
    registry.Register<LevelConstraint>("LevelConstraint")
        .Field("_totalLevel", &LevelConstraint::_totalLevel)
        .Field("_totalLevelMode", &LevelConstraint::_totalLevelMode)
        .Field("_totalLevelBonus", &LevelConstraint::_totalLevelBonus);
    registry.Register<GameManager>("GameManager")
        .Field("isPlayMode", &GameManager::isPlayMode)
        .Field("isPlayBonus", &GameManager::isPlayBonus)
        .Field("levelConstraint", &GameManager::levelConstraint);

    // ---- level flow: loading, result and camera holder -------------------
    RegisterLevelFlowComponents(registry);
}
