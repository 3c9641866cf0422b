#include "shop/ShopComponents.h"

#include "engine/runtime/ComponentRegistry.h"
#include "shop/PopupToiletBuild.h"
#include "shop/ToiletBuild.h"

void RegisterShopComponents(engine::ComponentRegistry& registry) {
    ToiletBuild::Register(registry);
    PopupToiletBuild::Register(registry);
}
