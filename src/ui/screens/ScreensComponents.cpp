/*
 * Makes the gameplay and home screens, the coin counter and four ad controllers known to the
 * registry. The controllers go through a helper that skips names already taken, while the screen
 * types are registered directly.
 */
#include "ui/screens/ScreensComponents.h"

#include "engine/runtime/ComponentRegistry.h"
#include "services/ads/ShowHideBannerController.h"
#include "services/ads/ShowInterstitialController.h"
#include "services/ads/ShowMrecController.h"
#include "services/ads/ShowRewardedController.h"
#include "ui/screens/ItemCoinUI.h"
#include "ui/screens/UIGamePlay.h"
#include "ui/screens/UIHome.h"

namespace {

// The screens' templates place the game's ad controllers; the services
// module may already have made them known to templates.
template <typename Controller>
void RegisterController(engine::ComponentRegistry& registry, const char* name) {
    // The first registration of a name stays in force. The `template` keyword is needed because
    // Controller is a template parameter, and without it the compiler would read `<` as less-than.
    if (!registry.Find(name))
        Controller::template RegisterAs<Controller>(registry, name);
}

}  // namespace

void RegisterScreensComponents(engine::ComponentRegistry& registry) {
    RegisterController<ShowInterstitialController>(registry, "ShowInterstitialController");
    RegisterController<ShowRewardedController>(registry, "ShowRewardedController");
    RegisterController<ShowMrecController>(registry, "ShowMrecController");
    RegisterController<ShowHideBannerController>(registry, "ShowHideBannerController");
    ItemCoinUI::Register(registry);
    UIGamePlay::Register(registry);
    UIHome::Register(registry);
}
