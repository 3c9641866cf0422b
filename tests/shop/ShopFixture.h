#pragma once

// The screens' headless game (ScreensFixture) with the shipped catalogs and
// the UI's pointer path: Tap presses and releases at the middle of an element
// as a finger would, so a button that another element covers, or that lies
// outside its list's viewport, is not pressed.

#include <gtest/gtest.h>

#include <string>

#include "data/GameCatalogs.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "ui/screens/ScreensFixture.h"

class ShopFixture : public ScreensFixture {
protected:
    ShopFixture() : ui(world.AddSystem<engine::UiSystem>(world, nullptr)) {
        GameCatalogs::LoadAll(LOOLINE_CONTENT_DIR);
    }
    ~ShopFixture() override { GameCatalogs::Clear(); }

    // Opens screen `indexUI` as the home screen does and lets it set itself up.
    UIGameCtrl<>& OpenPopup(int indexUI) {
        Manager().OpenUIDialog(Stack().ScreenFrom(indexUI), indexUI);
        Frames(2);
        UIGameCtrl<>* screen = Stack().ScreenFrom(indexUI);
        EXPECT_NE(nullptr, screen);
        return *screen;
    }

    // A finger on the middle of `object`, pressed and lifted.
    void Tap(const engine::GameObject& object) {
        const auto* rect = object.GetComponent<engine::RectTransform>();
        ASSERT_NE(nullptr, rect) << object.Name() << " is not a UI element";
        const engine::Vec2 at = rect->CanvasRect().Center();
        ui.PressAt(at);
        ui.ReleaseAt(at);
        Frames(1);
    }

    engine::UiSystem& ui;
};
