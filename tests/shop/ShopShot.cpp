// Renders the shop and the toilet-build collection through the SDL backend
// into PNGs, with the real templates and a believable player record:
//   xvfb-run -a shop_shot <out-dir>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "data/BuildToiletDataSO.h"
#include "data/PlayerDataManager.h"
#include "engine/anim/SkeletonContentCache.h"
#include "engine/audio/ClipSynth.h"
#include "engine/render/Font.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/setup/EngineWorld.h"
#include "services/sound/GameSounds.h"
#include "shop/PopupShop.h"
#include "shop/PopupToiletBuild.h"
#include "ui/screens/ScreenShooter.h"

namespace {

// The program builds a headed game by hand: window, render backend, font, atlas, preferences and
// world. It then seeds a player record, opens one popup at a time, runs game time until the screen
// has settled and shoots it. Order matters throughout: records are written before the popup that
// shows them is opened, and the shop is closed before the toilet build is opened. The shot results
// gather in one flag, which becomes the exit code.
const std::filesystem::path kContent = LOOLINE_CONTENT_DIR;

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = argc > 1 ? argv[1] : ".";
    std::filesystem::create_directories(out);
    engine::Window::Options options;
    options.title = "Looline shop";
    auto window = engine::Window::Open(options);
    auto backend = window ? engine::SdlRenderBackend::Create(*window) : nullptr;
    if (!backend)
        return 1;
    engine::Font font;
    // Text is added before Build, and the backend gets the font after it. The extra string brings
    // the digits that numbers such as the 1280 gold below need.
    for (const std::string& text : ScreenCaptions(kContent, {"关卡 使用中选免费0123456789"}))
        font.AddText(text);
    font.Build();
    backend->UseFont(font);
    engine::SpriteAtlas atlas;
    atlas.LoadDirectory((kContent / "sprites").string());
    engine::SkeletonContentCache::SetContentRoot(kContent);
    GameCatalogs::LoadAll(kContent);
    // The preferences live in memory, so a run starts from an empty record and leaves none behind.
    // The store is declared first so that it outlives the scope that refers to it.
    auto store = engine::KeyValueStore::OpenInMemory();
    engine::ScopedPlayerPrefs prefs(*store);
    engine::ResourceStore resources(kContent, GameTestRegistry());
    engine::ClipSynth clips(GameSounds::Recipes());
    engine::EngineWorld engine({*backend, atlas, resources, nullptr, &clips});
    engine::World& world = engine.GetWorld();
    EventManager::ResetForTests();

    // Both values are written before the scene is built, so they are in place for whatever it
    // reads during set-up.
    engine::PlayerPrefs::SetInt("is_first_in_game", 0);
    engine::PlayerPrefs::SetInt("NoAds", 1);
    LevelFlowScene::Build(world, {nullptr, &resources});
    PlayerDataManager::Instance()->SetGold(1280);
    auto& backdrop = world.CreateObject("Backdrop").AddComponent<engine::SpriteRenderer>();
    backdrop.SetSprite("Background");
    resources.Load("UI/UIRoot")->Instantiate(world);
    ScreenShooter shooter(*backend, engine, out);
    UIManager& ui = *UIManager::Instance();
    bool ok = true;
    shooter.Run(0.5);

    // The shop: a skin bought and worn by the man, one bought and not worn,
    // the girl's default; a toilet worn by the girl.
    PlayerDataManager& data = *PlayerDataManager::Instance();
    data.SetSkinItemUnlocked(5);
    data.SetSkinItemUnlocked(4);
    // The stored choice is the item id minus one: "4" marks skin 5 as worn, which leaves skin 4
    // merely owned. Likewise "5" below marks toilet 6.
    data.SetChooseItemPrefix("itemSkin1", "4");
    data.SetMenSkin("Skin/2_Men");
    data.SetToiletItemUnlocked(6);
    data.SetChooseItemPrefix("itemToiet2", "5");
    ui.OpenUIDialog(nullptr, 1);
    shooter.Run(0.8);
    // The &= still takes the later shots after one fails, while the failure is kept for the exit
    // code.
    ok &= shooter.Shoot("shop_skins");
    PopupShop::Instance()->OpenShopToilets();
    shooter.Run(0.6);
    ok &= shooter.Shoot("shop_toilets");
    PopupShop::Instance()->OpenReward();
    shooter.Run(0.4);
    ok &= shooter.Shoot("shop_reward");
    ui.OnBackPressedGame();
    shooter.Run(0.3);

    // Toilet build: the first toilet half built, the second whole.
    BuildToiletDataSO::Unlock(1, 1, 1);
    // The arguments are piece, toilet and stored value. With its neighbours this leaves pieces 3
    // and 5 of toilet 1 missing.
    BuildToiletDataSO::Unlock(2, 1, 2);
    BuildToiletDataSO::Unlock(4, 1, 4);
    for (int n = 1; n <= 5; ++n) BuildToiletDataSO::Unlock(n, 2, n);
    ui.OpenUIDialog(nullptr, 3);
    shooter.Run(0.8);
    ok &= shooter.Shoot("build_half");
    PopupToiletBuild::Instance()->Next();
    // Short enough to catch the strip between two pages; the next 0.8 s bring it to rest on toilet
    // 2.
    shooter.Run(0.2);
    ok &= shooter.Shoot("build_moving");
    shooter.Run(0.8);
    ok &= shooter.Shoot("build_whole");
    PopupToiletBuild::Instance()->Next();
    shooter.Run(0.8);
    ok &= shooter.Shoot("build_empty");
    ui.OnBackPressedGame();
    world.RunFrames(1);
    return ok ? 0 : 1;
}
