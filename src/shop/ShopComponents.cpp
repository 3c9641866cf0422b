/*
 * Makes the shop and toilet-build components known by passing one registry to each type's own
 * Register, which binds its names and fields.
 */
#include "shop/ShopComponents.h"

#include "engine/runtime/ComponentRegistry.h"
#include "shop/ItemSkin.h"
#include "shop/ItemToilet.h"
#include "shop/PopupShop.h"
#include "shop/PopupToiletBuild.h"
#include "shop/ToiletBuild.h"

void RegisterShopComponents(engine::ComponentRegistry& registry) {
    ToiletBuild::Register(registry);
    PopupToiletBuild::Register(registry);
    ItemSkin::Register(registry);
    ItemToilet::Register(registry);
    PopupShop::Register(registry);
}
