/*
 * Keeps a text on the player's full coin balance. It listens for the balance event while enabled
 * and reads the stored gold afresh at each update, so it holds no amount that could go stale.
 */
#include "ui/screens/TxtCoinCounter.h"

#include <string>

#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/PlayerDataManager.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/UiText.h"

void TxtCoinCounter::Register(engine::ComponentRegistry& registry) {
    registry.Register<TxtCoinCounter>("TxtCoinCounter").Field("txtCoin", &TxtCoinCounter::txtCoin);
}

void TxtCoinCounter::OnEnable() {
    EventManager::StartListening(EventConstants::UPDATE_TXTCOIN, EventCallback(this, &TxtCoinCounter::UpdateTxtCoin));
    // Events sent while the counter was disabled did not reach it, so the balance is read once on
    // enabling.
    UpdateTxtCoin();
}

void TxtCoinCounter::OnDisable() {
    EventManager::StopListening(EventConstants::UPDATE_TXTCOIN, EventCallback(this, &TxtCoinCounter::UpdateTxtCoin));
}

void TxtCoinCounter::UpdateTxtCoin() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    engine::UiText* label = Label();
    if (data && label) label->SetText(std::to_string(data->Gold()));
}

engine::UiText* TxtCoinCounter::Label() {
    // The text found is kept for later updates.
    if (!txtCoin) txtCoin.Reset(Object().GetComponentInChildren<engine::UiText>(true));
    return txtCoin.Get();
}
