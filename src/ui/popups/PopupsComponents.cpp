/*
 * Registers the popup components with the engine's registry through a single entry point,
 * RegisterPopupsComponents. The easing curve names go in first, then the portrait graphic and the
 * win and lose popups, and finally two groups that register the reward popups and the small popups
 * themselves.
 */
#include "ui/popups/PopupsComponents.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/tween/Ease.h"
#include "ui/popups/PopupLose.h"
#include "ui/popups/PopupWin.h"
#include "ui/popups/internal/PortraitGraphic.h"
#include "ui/popups/internal/RewardPopupsComponents.h"
// ---- settings and small popups (h-startup) ----
#include "ui/popups/internal/SmallPopupsComponents.h"
// ---- end settings and small popups ----

namespace {

// Another module may have named the curves first.
void RegisterEaseType(engine::ComponentRegistry& registry) {
    using engine::EaseType;
    // An enum that is already known is left as it is, with the names it was given, so calling this
    // again does not register the curves twice.
    if (registry.FindEnum(typeid(EaseType)))
        return;
    // Pairs each curve with the text it is known by. A value added to EaseType has no name here
    // until it gets a row of its own.
    registry.RegisterEnum<EaseType>(
        "EaseType", {{"Linear", EaseType::Linear},          {"InSine", EaseType::InSine},
                     {"OutSine", EaseType::OutSine},        {"InOutSine", EaseType::InOutSine},
                     {"InQuad", EaseType::InQuad},          {"OutQuad", EaseType::OutQuad},
                     {"InOutQuad", EaseType::InOutQuad},    {"InCubic", EaseType::InCubic},
                     {"OutCubic", EaseType::OutCubic},      {"InOutCubic", EaseType::InOutCubic},
                     {"InQuart", EaseType::InQuart},        {"OutQuart", EaseType::OutQuart},
                     {"InOutQuart", EaseType::InOutQuart},  {"InQuint", EaseType::InQuint},
                     {"OutQuint", EaseType::OutQuint},      {"InOutQuint", EaseType::InOutQuint},
                     {"InExpo", EaseType::InExpo},          {"OutExpo", EaseType::OutExpo},
                     {"InOutExpo", EaseType::InOutExpo},    {"InCirc", EaseType::InCirc},
                     {"OutCirc", EaseType::OutCirc},        {"InOutCirc", EaseType::InOutCirc},
                     {"InBack", EaseType::InBack},          {"OutBack", EaseType::OutBack},
                     {"InOutBack", EaseType::InOutBack},    {"InElastic", EaseType::InElastic},
                     {"OutElastic", EaseType::OutElastic},  {"InOutElastic", EaseType::InOutElastic},
                     {"InBounce", EaseType::InBounce},      {"OutBounce", EaseType::OutBounce},
                     {"InOutBounce", EaseType::InOutBounce}});
}

}  // namespace

void RegisterPopupsComponents(engine::ComponentRegistry& registry) {
    // Comes before the components, so the curve names are already known when a component with an
    // EaseType field registers.
    RegisterEaseType(registry);
    PortraitGraphic::Register(registry);
    PopupWin::Register(registry);
    PopupLose::Register(registry);
    RegisterRewardPopupsComponents(registry);
    // ---- settings and small popups (h-startup) ----
    RegisterSmallPopupsComponents(registry);
    // ---- end settings and small popups ----
}
