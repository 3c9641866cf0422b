/*
 * Keeps a text on the player's coin balance less the coins held back. Enabling starts listening
 * for the balance event and disabling stops it; UpdateTxtCoin() reads the stored gold afresh each
 * time it runs.
 */
#include "ui/screens/ItemCoinUI.h"

#include <string>

#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/PlayerDataManager.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/UiText.h"

void ItemCoinUI::Register(engine::ComponentRegistry& registry) {
    // The enum has to be known before the field that uses it, and an enum that is already
    // registered is left alone.
    if (!registry.FindEnum(typeid(NotityCoin))) {
        registry.RegisterEnum<NotityCoin>("NotityCoin", {{"EMIT_EVENT", NotityCoin::EMIT_EVENT},
                                                         {"NO_EMIT_EVENT", NotityCoin::NO_EMIT_EVENT}});
    }
    registry.Register<ItemCoinUI>("ItemCoinUI")
        .Field("txtCoin", &ItemCoinUI::txtCoin)
        .Field("notityCoin", &ItemCoinUI::notityCoin);
}

void ItemCoinUI::OnEnable() {
    if (notityCoin == NotityCoin::NO_EMIT_EVENT)
        UpdateTxtCoin();
    EventManager::StartListening(EventConstants::UPDATE_TXTCOIN,
                                 EventCallback(this, &ItemCoinUI::UpdateTxtCoin));
}

void ItemCoinUI::OnDisable() {
    EventManager::StopListening(EventConstants::UPDATE_TXTCOIN,
                                EventCallback(this, &ItemCoinUI::UpdateTxtCoin));
}

void ItemCoinUI::UpdateTxtCoin() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    engine::UiText* label = Label();
    // With 500 coins stored and 200 held back the label reads 300. SetHeldBack() does not redraw,
    // so a new amount shows at the next update.
    if (data && label)
        label->SetText(std::to_string(data->Gold() - heldBack_));
}

engine::UiText* ItemCoinUI::Label() {
    // The text found is kept in txtCoin, so the search runs again only while that reference is
    // empty.
    if (!txtCoin)
        txtCoin.Reset(Object().GetComponentInChildren<engine::UiText>(true));
    return txtCoin.Get();
}
