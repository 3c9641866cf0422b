/*
 * Passes one registry to the Register() of five small popups and of the SwitchToogle component,
 * which has to happen before templates naming them are instantiated.
 */
#include "ui/popups/internal/SmallPopupsComponents.h"

#include "ui/popups/PopupNoInternet.h"
#include "ui/popups/PopupNoti.h"
#include "ui/popups/PopupSettings.h"
#include "ui/popups/StarsPopup.h"
#include "ui/popups/internal/PopupRateUs.h"
#include "ui/popups/internal/SwitchToogle.h"

void RegisterSmallPopupsComponents(engine::ComponentRegistry& registry) {
    PopupSettings::Register(registry);
    SwitchToogle::Register(registry);
    PopupNoInternet::Register(registry);
    PopupNoti::Register(registry);
    StarsPopup::Register(registry);
    PopupRateUs::Register(registry);
}
