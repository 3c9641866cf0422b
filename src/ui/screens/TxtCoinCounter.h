#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class ComponentRegistry;
class UiText;
}  // namespace engine

// The player's coin balance on a screen. Reads the balance whenever it is
// shown and on every "updateTxtCoin", so a credit shows the moment it lands.
// Writes into `txtCoin`, or the first text below it when that is not set.
class TxtCoinCounter : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    void OnEnable() override;
    void OnDisable() override;
    void UpdateTxtCoin();

private:
    engine::UiText* Label();

    engine::Ref<engine::UiText> txtCoin;
};
