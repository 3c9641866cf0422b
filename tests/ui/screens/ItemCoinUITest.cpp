// The coin label of every screen: shown at once or on the first event, and
// refreshed by every "updateTxtCoin" while it is shown.

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/ui/UiText.h"
#include "ui/screens/ItemCoinUI.h"

namespace {

class ItemCoinUITest : public ScreensFixture {};

TEST_F(ItemCoinUITest, TheLabelFollowsTheBalanceInBothModes) {
    using Mode = ItemCoinUI::NotityCoin;
    for (Mode mode : {Mode::NO_EMIT_EVENT, Mode::EMIT_EVENT}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Data().SetGold(120);
        engine::GameObject& counter = world.CreateObject("Coins");
        counter.SetActive(false);
        engine::UiText& label = world.CreateObject("Amount", &counter).AddComponent<engine::UiText>();
        label.SetText("0");
        counter.AddComponent<ItemCoinUI>().SetNotityCoin(mode);
        counter.SetActive(true);
        EXPECT_EQ(mode == Mode::NO_EMIT_EVENT ? "120" : "0", label.Text());
        Data().AddGold(30);
        EventManager::EmitEvent("updateTxtCoin");
        EXPECT_EQ("150", label.Text());
        counter.SetActive(false);
        Data().AddGold(5);
        EventManager::EmitEvent("updateTxtCoin");
        EXPECT_EQ("150", label.Text()) << "a hidden label does not listen";
        world.Destroy(counter);
        Frames(1);
    }
}

}  // namespace
