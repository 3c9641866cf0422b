// Renders the HUD, the home screen and the result popups through the SDL
// backend into PNGs, with the real templates and a believable player record:
//   xvfb-run -a screens_shot <out-dir>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/GameCatalogs.h"
#include "data/PlayerDataManager.h"
#include "engine/anim/SkeletonContentCache.h"
#include "engine/assets/ResourceStore.h"
#include "engine/audio/ClipSynth.h"
#include "engine/render/Font.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/Template.h"
#include "engine/setup/EngineWorld.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/ScopedPlayerPrefs.h"
#include "level/GameManager.h"
#include "level/LevelController.h"
#include "level/LevelFlowScene.h"
#include "services/sound/GameSounds.h"
#include "ui/popups/PopupLose.h"
#include "ui/popups/PopupWin.h"
#include "ui/screens/ScreenShooter.h"
#include "ui/screens/ScreensFixture.h"
#include "ui/screens/UIGamePlay.h"
#include "uiframework/UIManager.h"
#include "uiframework/UIManagerStack.h"

namespace {

const std::filesystem::path kContent = LOOLINE_CONTENT_DIR;

// Needs the scoped preferences in place and the level flow built, since it writes to both the
// preferences and the player data. The man gets a skin and the girl's is left empty, so the
// pictures show an equipped character beside one without a choice.
void FillPlayerRecord(PlayerDataManager& data) {
    engine::PlayerPrefs::SetInt("data_level", 12);
    engine::PlayerPrefs::SetInt("NoAds", 0);
    data.SetGold(1280);
    data.SetScoreReward(0.6f);
    data.SetMenSkin("Skin/3_Men");
    data.SetGirlSkin("");
    data.SetMenToilet("Toilet_Men_2");
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = argc > 1 ? argv[1] : ".";
    std::filesystem::create_directories(out);
    engine::Window::Options options;
    options.title = "Looline screens";
    // Without a window the backend stays null as well, so the one check below covers both
    // failures.
    auto window = engine::Window::Open(options);
    auto backend = window ? engine::SdlRenderBackend::Create(*window) : nullptr;
    if (!backend)
        return 1;
    engine::Font font;
    // The font is built once, from the texts added before Build. A caption that code writes at run
    // time is not in the templates and has to be added to this list.
    for (const std::string& text :
         ScreenCaptions(kContent, {"关卡 ", "通过第7关\n解锁此模式", "Coming soon..."}))
        font.AddText(text);
    font.Build();
    backend->UseFont(font);
    engine::SpriteAtlas atlas;
    atlas.LoadDirectory((kContent / "sprites").string());
    engine::SkeletonContentCache::SetContentRoot(kContent);
    GameCatalogs::LoadAll(kContent);
    // The record lives in memory only, so a run starts from an empty one and leaves nothing
    // behind.
    auto store = engine::KeyValueStore::OpenInMemory();
    engine::ScopedPlayerPrefs prefs(*store);
    engine::ResourceStore resources(kContent, GameTestRegistry());
    engine::ClipSynth clips(GameSounds::Recipes());
    // Declared after the backend, atlas, resources and clips it is given, and therefore destroyed
    // before them.
    engine::EngineWorld engine({*backend, atlas, resources, nullptr, &clips});
    engine::World& world = engine.GetWorld();
    // Has to come before the scene is built, or it would drop the listeners that the scene
    // registers.
    EventManager::ResetForTests();

    engine::PlayerPrefs::SetInt("is_first_in_game", 0);
    GameManager& manager = LevelFlowScene::Build(world, {nullptr, &resources});
    FillPlayerRecord(*PlayerDataManager::Instance());
    auto& backdrop = world.CreateObject("Backdrop").AddComponent<engine::SpriteRenderer>();
    backdrop.SetSprite("Background");
    // A returning player two days into the daily track: the track opens over home.
    engine::PlayerPrefs::SetInt("count_total_in_game", 1);
    // The daily state is written before UIRoot is instantiated, so the home screen already finds
    // it when it first starts.
    PlayerDataManager::Instance()->SetItemDailyRewardSubmit(2);
    PlayerDataManager::Instance()->SetRewardItemUnlocked(0);
    PlayerDataManager::Instance()->SetRewardItemUnlocked(1);
    resources.Load("UI/UIRoot")->Instantiate(world);
    ScreenShooter shooter(*backend, engine, out);
    // Collects the results with &=, which does not short-circuit: after a failed shot the others
    // are still taken, and the exit code is 1 at the end.
    bool ok = true;

    shooter.Run(3.3);
    ok &= shooter.Shoot("daily_reward");
    UIManager& ui0 = *UIManager::Instance();
    // Goes back only if something covers the home screen; otherwise the step back would start from
    // home itself.
    if (UIManagerStack::Instance()->Top() != UIManagerStack::Instance()->HomeScreen())
        ui0.OnBackGamePlay();
    shooter.Run(0.5);
    ok &= shooter.Shoot("home");
    ui0.OpenUIDialog(nullptr, 0);
    shooter.Run(1.0);
    ok &= shooter.Shoot("world_map");
    ui0.OnBackGamePlay();
    // The same popup, number 14, is opened for two days because its content depends on the day: a
    // skin for 2 and a gift for 3.
    for (int day : {2, 3}) {
        PlayerDataManager::Instance()->SetItemDailyRewardSubmit(day);
        ui0.OpenUIDialog(UIManagerStack::Instance()->ScreenFrom(14), 14);
        shooter.Run(0.8);
        ok &= shooter.Shoot(day == 2 ? "congratulation_skin" : "congratulation_gift");
        ui0.OnBackGamePlay();
        world.RunFrames(1);
    }

    UIManager& ui = *UIManager::Instance();
    ui.OpenUIGamePlay();
    LevelController::Instance()->currentLevelNumber = 12;
    // Play mode is set before the caption event, because in that mode the event may also set the
    // clock to the level's own time. For the same reason the 46 seconds are written after it; half
    // a second later the picture shows 00:45.
    manager.isPlayMode = true;
    EventManager::EmitEvent(EventConstants::CHANGE_TEXT_LEVEL);
    UIGamePlay::Instance()->timeRemaining = 46.0f;
    shooter.Run(0.5);
    ok &= shooter.Shoot("gameplay");

    manager.isPlayMode = false;
    manager.coinBonus = 10;
    LevelController::Instance()->currentLevelNumber = 14;
    ui.OpenUIDialogWithMrec(PopupWin::Instance(), 5);
    EventManager::EmitEvent(EventConstants::INCREASE_REWARD_UNLOCK);
    // The win popup is shot twice, about 0.45 s and 0.8 s after it opens, to catch two stages of
    // its animation.
    shooter.Run(0.45);
    ok &= shooter.Shoot("win");
    shooter.Run(0.35);
    ok &= shooter.Shoot("win_coins");
    // Gives delayed popups time to open, so that the loop below closes them too. The loop ends
    // only when the gameplay screen is on top, so that screen has to be in the stack underneath.
    shooter.Run(1.5);
    while (UIManagerStack::Instance()->Top() != UIGamePlay::Instance()) ui.OnBackGamePlay();

    ui.OpenUIDialogWithMrec(PopupLose::Instance(), 6);
    shooter.Run(1.2);
    ok &= shooter.Shoot("lose");
    ui.OnBackGamePlay();
    world.RunFrames(1);

    struct Shot {
        const char* name;
        int number;
    };
    // The number both finds the screen and is passed on as the dialog's number, so the two cannot
    // drift apart.
    for (Shot shot : {Shot{"unlock_new_item", 9},
                      {"choose_unlock_skin", 16},
                      {"choose_toilet", 10},
                      {"bonus_level", 7},
                      {"suggest_special", 8},
                      {"congratulation_bonus", 15}}) {
        // These two records are changed before the dialog opens, since the offers choose what to
        // show as they open. Position 5 is odd, hence the girl.
        if (shot.number == 16)
            PlayerDataManager::Instance()->SetUnlockSkinReward(5);  // a girl's skin
        if (shot.number == 10)
            PlayerDataManager::Instance()->SetToiletItemUnlocked(1);  // the man's is owned
        ui.OpenUIDialog(UIManagerStack::Instance()->ScreenFrom(shot.number), shot.number);
        shooter.Run(2.3);  // the lose-it button is out
        ok &= shooter.Shoot(shot.name);
        ui.OnBackGamePlay();
        world.RunFrames(1);
    }
    return ok ? 0 : 1;
}
