/*
 * Enters the level props and the enums they share into a component registry, under the text names
 * given here. RegisterLevelPropComponents is the entry point: it registers the enums first, so
 * they are already known when the components' own Register functions run, and then calls those
 * functions one by one. The registry passed in is the only state involved, and it is handed
 * through every step.
 */
#include "gameplay/internal/LevelPropComponents.h"

#include <typeinfo>

#include "engine/runtime/ComponentRegistry.h"
#include "engine/tween/Ease.h"
#include "gameplay/Bee.h"
#include "gameplay/DirectionType.h"
#include "gameplay/Monster.h"
#include "gameplay/MoveCar.h"
#include "gameplay/MoveType.h"
#include "gameplay/RockMove.h"
#include "gameplay/Spike.h"
#include "gameplay/Switch.h"
#include "gameplay/Teleport.h"
#include "gameplay/Toilet.h"
#include "gameplay/Volcano.h"
#include "gameplay/internal/BGGame.h"
#include "gameplay/internal/BlackHole.h"
#include "gameplay/internal/Bullet.h"
#include "gameplay/internal/ChestBonus.h"
#include "gameplay/internal/CoinBonus.h"
#include "gameplay/internal/CoinSpawn.h"
#include "gameplay/internal/DamageReceiver.h"
#include "gameplay/internal/Hivex.h"
#include "gameplay/internal/ScaleImageToScreen.h"

namespace {

// Easing is an engine enum that other modules may register first.
void RegisterEaseType(engine::ComponentRegistry& registry) {
    // The lookup goes by C++ type, not by the name "EaseType". If the type is already there, the
    // earlier table stays and the one below is not used.
    if (registry.FindEnum(typeid(engine::EaseType))) {
        return;
    }
    using E = engine::EaseType;
    // Each pair ties a text name to an enumerator, so "OutQuad" stands for E::OutQuad. The text is
    // separate from the C++ identifier: renaming an enumerator leaves the text as it was, while
    // changing a string here changes the name that data must use. An enumerator added to the
    // engine gets no name from this table until a pair is added.
    registry.RegisterEnum<E>("EaseType",
                             {
                                 {"Linear", E::Linear},           {"InSine", E::InSine},
                                 {"OutSine", E::OutSine},         {"InOutSine", E::InOutSine},
                                 {"InQuad", E::InQuad},           {"OutQuad", E::OutQuad},
                                 {"InOutQuad", E::InOutQuad},     {"InCubic", E::InCubic},
                                 {"OutCubic", E::OutCubic},       {"InOutCubic", E::InOutCubic},
                                 {"InQuart", E::InQuart},         {"OutQuart", E::OutQuart},
                                 {"InOutQuart", E::InOutQuart},   {"InQuint", E::InQuint},
                                 {"OutQuint", E::OutQuint},       {"InOutQuint", E::InOutQuint},
                                 {"InExpo", E::InExpo},           {"OutExpo", E::OutExpo},
                                 {"InOutExpo", E::InOutExpo},     {"InCirc", E::InCirc},
                                 {"OutCirc", E::OutCirc},         {"InOutCirc", E::InOutCirc},
                                 {"InBack", E::InBack},           {"OutBack", E::OutBack},
                                 {"InOutBack", E::InOutBack},     {"InElastic", E::InElastic},
                                 {"OutElastic", E::OutElastic},   {"InOutElastic", E::InOutElastic},
                                 {"InBounce", E::InBounce},       {"OutBounce", E::OutBounce},
                                 {"InOutBounce", E::InOutBounce},
                             });
}

// Only the ease type is checked for an earlier registration. The other two are registered
// unconditionally, so running this twice on one registry hands them over twice.
void RegisterEnums(engine::ComponentRegistry& registry) {
    RegisterEaseType(registry);
    registry.RegisterEnum<MoveType>("MoveType", {{"X", MoveType::X}, {"Y", MoveType::Y}});
    registry.RegisterEnum<DirectionType>("DirectionType", {{"Left", DirectionType::Left},
                                                           {"Right", DirectionType::Right},
                                                           {"Top", DirectionType::Top},
                                                           {"Bottom", DirectionType::Bottom}});
}

}  // namespace

void RegisterLevelPropComponents(engine::ComponentRegistry& registry) {
    // Must stay ahead of the component calls, so that a Register function that looks up one of
    // these enums finds it.
    RegisterEnums(registry);
    // Each component describes its own name and fields in its static Register, so a new field
    // needs no change here. A new prop type needs its header included above and a call in this
    // list.
    DamageReceiver::Register(registry);
    Toilet::Register(registry);
    Bee::Register(registry);
    MoveCar::Register(registry);
    Monster::Register(registry);
    Volcano::Register(registry);
    Bullet::Register(registry);
    Spike::Register(registry);
    BlackHole::Register(registry);
    Hivex::Register(registry);
    Switch::Register(registry);
    Teleport::Register(registry);
    RockMove::Register(registry);
    CoinBonus::Register(registry);
    CoinSpawn::Register(registry);
    ChestBonus::Register(registry);
    BGGame::Register(registry);
    ScaleImageToScreen::Register(registry);
}
