/*
 * Tells the engine which gameplay types, fields, enums and layers exist, so that content can name
 * them. RegisterGameplayComponents runs the steps in order: layers, then enums, then the
 * components, some of whose fields use those enums. The strings are the names content refers to,
 * so renaming one breaks content that still uses the old name, while a C++ member can be renamed
 * freely.
 */
#include "gameplay/GameplayComponents.h"

#include "data/GameEnums.h"
#include "engine/anim/AnimatorComponent.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Layers.h"
#include "gameplay/Character.h"
#include "gameplay/GameHint.h"
#include "gameplay/internal/CharacterPressArea.h"
#include "gameplay/internal/DrawLine.h"
#include "gameplay/internal/HandTutorial.h"
#include "gameplay/internal/LevelPropComponents.h"
#include "gameplay/internal/LineTest.h"
#include "level/LevelObj.h"

namespace {

// Takes no registry: layers are kept apart from it, so filling a second registry runs these same
// calls again.
void RegisterLayers() {
    engine::Layers::Register("Player");
    engine::Layers::Register("Toilet");
    engine::Layers::Register("Obstacle");
    engine::Layers::Register(CharacterPressArea::kLayer);
}

// The game's shared enums are normally registered by the data module
// already; a registry built for gameplay alone gets them here.
void RegisterEnums(engine::ComponentRegistry& registry) {
    // A registry refuses a type it already has, so each enum is looked up first. The two checks
    // are separate, and a registry holding just one of them gets the other.
    if (!registry.FindEnum(typeid(GenderType))) {
        registry.RegisterEnum<GenderType>(
            "GenderType",
            {{"MEN", GenderType::MEN}, {"GIRL", GenderType::GIRL}, {"OTHER", GenderType::OTHER}});
    }
    if (!registry.FindEnum(typeid(CharacterType))) {
        registry.RegisterEnum<CharacterType>(
            "CharacterType", {{"Normal", CharacterType::Normal}, {"Mode", CharacterType::Mode}});
    }
}

// ---- drawing, characters, hints ---------------------------------------------

void RegisterDrawing(engine::ComponentRegistry& registry) {
    // DrawLine has a characterType of its own beside the character's, and content sets the two
    // separately.
    registry.Register<DrawLine>("DrawLine")
        .Field("linePrefab", &DrawLine::linePrefab)
        .Field("cantDrawOverLayer", &DrawLine::cantDrawOverLayer)
        .Field("characterType", &DrawLine::characterType);
    registry.Register<LineTest>("LineTest").Field("pointsMinDistance", &LineTest::pointsMinDistance);
}

void RegisterCharacters(engine::ComponentRegistry& registry) {
    registry.Register<CharacterPressArea>("CharacterPressArea");
    // These members are declared in Base, so &Character::fx is really a pointer to a member of
    // Base, and Field has to accept that. Run state such as positions, countDown and isConnected
    // is left out, so content can't set it.
    registry.Register<Character>("Character")
        .Field("drawLine", &Character::drawLine)
        .Field("skeletonAnimation", &Character::skeletonAnimation)
        .Field("genderType", &Character::genderType)
        .Field("anim", &Character::anim)
        .Field("menAnimator", &Character::menAnimator)
        .Field("girlAnimator", &Character::girlAnimator)
        .Field("defaultMenAnimator", &Character::defaultMenAnimator)
        .Field("menSkeleton", &Character::menSkeleton)
        .Field("menSkeleton2", &Character::menSkeleton2)
        .Field("girlSkeleton", &Character::girlSkeleton)
        .Field("fx", &Character::fx)
        .Field("characterType", &Character::characterType)
        .Field("lockObj", &Character::lockObj);
    // The level object's list names characters, so it is registered here.
    registry.Register<LevelObj>("LevelObj")
        .Field("characterList", &LevelObj::characterList)
        .Field("timeLevelMode", &LevelObj::timeLevelMode);
}

void RegisterHints(engine::ComponentRegistry& registry) {
    // The line references aren't listed because GameHint::Awake collects them from the object and
    // its children.
    registry.Register<GameHint>("GameHint")
        .Field("fadeDuration", &GameHint::fadeDuration)
        .Field("isActiveHint", &GameHint::isActiveHint);
    registry.Register<HandTutorial>("HandTutorial")
        .Field("_hand", &HandTutorial::_hand)
        .Field("lineRenderer", &HandTutorial::lineRenderer)
        .Field("isActiveHand", &HandTutorial::isActiveHand);
}

void RegisterDrawingAndCharacters(engine::ComponentRegistry& registry) {
    RegisterDrawing(registry);
    RegisterCharacters(registry);
    RegisterHints(registry);
}

// ---- hazards, toilets and props ---------------------------------------------

void RegisterHazardsAndProps(engine::ComponentRegistry& registry) {
    RegisterLevelPropComponents(registry);
}

}  // namespace

void RegisterGameplayComponents(engine::ComponentRegistry& registry) {
    // Comes first so that the layer names exist before any component is registered.
    RegisterLayers();
    RegisterEnums(registry);
    RegisterDrawingAndCharacters(registry);
    RegisterHazardsAndProps(registry);
}
