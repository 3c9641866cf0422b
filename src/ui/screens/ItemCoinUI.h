#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class ComponentRegistry;
class UiText;
}  // namespace engine

// The player's coin balance on a screen, refreshed on every "updateTxtCoin".
// With NO_EMIT_EVENT it also shows the balance whenever it is shown; with
// EMIT_EVENT it waits for the first "updateTxtCoin". Writes into `txtCoin`,
// or the first text below it when that is not set.
class ItemCoinUI : public engine::Component {
public:
    enum class NotityCoin { EMIT_EVENT = 0, NO_EMIT_EVENT = 1 };

    static void Register(engine::ComponentRegistry& registry);

    void OnEnable() override;
    void OnDisable() override;
    void UpdateTxtCoin();
    // Coins already stored but still in the air: the counter shows the
    // balance less these until they are released (0), so a payout stored
    // the moment it is earned still appears when its coins land.
    void SetHeldBack(int coins) { heldBack_ = coins; }
    int HeldBack() const { return heldBack_; }
    void SetNotityCoin(NotityCoin mode) { notityCoin = mode; }

private:
    engine::UiText* Label();

    engine::Ref<engine::UiText> txtCoin;
    NotityCoin notityCoin = NotityCoin::NO_EMIT_EVENT;
    int heldBack_ = 0;
};
