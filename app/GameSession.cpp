#include "GameSession.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <future>

#include "BackKey.h"
#include "CaptionScanner.h"
#include "GameRegistry.h"
#include "KorbaltFoundation/adnetwork/HouseAdOverlaySystem.h"
#include "KorbaltFoundation/adnetwork/LocalAdNetwork.h"
#include "KorbaltFoundation/adnetwork/WindowedAdPresenter.h"
#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "KorbaltFoundation/base/KBTReachability.h"
#include "KorbaltFoundation/settings/KorbaltAppSettings.h"
#include "SharedContent.h"
#include "WindowPlacement.h"
#include "core/EventBusSystem.h"
#include "data/GameCatalogs.h"
#include "engine/anim/SkeletonContentCache.h"
#include "engine/assets/AddressableStore.h"
#include "engine/assets/ResourceStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/platform/DeviceHaptics.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/GamepadRumble.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ScreenShake.h"
#include "engine/render/Font.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Window.h"
#include "engine/render/WindowEvent.h"
#include "engine/setup/EngineWorld.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/LevelValidator.h"
#include "gameplay/WorldView.h"
#include "level/GameManager.h"
#include "level/LevelController.h"
#include "services/devices/GameServices.h"
#include "services/sound/GameSounds.h"
#include "services/startup/GameScenes.h"
#include "services/startup/LoadingStartManager.h"

namespace {

// A long stall (a dragged window) is not made up all at once.
constexpr float kLongestFrame = 0.1f;
// Levels are laid out for a view 10 units high (docs/levels.md).
constexpr float kLevelViewHalfHeight = 5.0f;
// Behind another window the game still moves, slowly; hidden or minimised
// it only keeps its clocks and sound going until an event wakes it.
constexpr double kUnfocusedRate = 15.0;
constexpr int kHiddenWaitMs = 250;

}  // namespace

std::unique_ptr<GameSession> GameSession::Open(const Options& options) {
    GameRegistry::RegisterAll();
    std::unique_ptr<GameSession> session(new GameSession(options));
    const bool opened = session->OpenDevices(options);
    if (session->contentLoad_.valid()) {
        session->contentLoad_.get();
    }
    if (!opened) {
        return nullptr;
    }
    session->BuildWorld();
    return session;
}

GameSession::GameSession(const Options& options)
    : contentDir_(options.contentDir), dataDir_(options.dataDir) {
    KorbaltFoundation::KorbaltAppSettings::SetDataDir(options.dataDir);
    if (!options.shared) {
        KorbaltFoundation::KorbaltAppSettings::Load(contentDir_);
        engine::SkeletonContentCache::SetContentRoot(contentDir_);
    }

    reachability_ = std::make_unique<engine::Reachability>();
    reachability_->SetOverride(options.online);
    KorbaltFoundation::KBTReachability::Use(reachability_.get());

    if (options.shared) {
        atlas_ = &options.shared->Atlas();
        resources_ = &options.shared->Resources();
    } else {
        ownAtlas_ = std::make_unique<engine::SpriteAtlas>();
        // A window opens first and the content loads beside it; nothing
        // reads the atlas or the catalogs until the world is built.
        contentLoad_ = std::async(options.windowed ? std::launch::async : std::launch::deferred, [this] {
            GameCatalogs::LoadAll(contentDir_);
            ownAtlas_->LoadDirectory((contentDir_ / "sprites").string());
        });
        ownResources_ = std::make_unique<engine::ResourceStore>(contentDir_);
        ownResources_->Library().SetContentCheck(&LevelValidator::ContentCheck);
        atlas_ = ownAtlas_.get();
        resources_ = ownResources_.get();
    }
    addressables_ = options.shared ? std::make_unique<engine::AddressableStore>(*resources_,
                                                                                options.shared->CatalogKeys())
                                   : std::make_unique<engine::AddressableStore>(*resources_);
    GameServices::SetAddressables(addressables_.get());
    LoadingStartManager::SetResources(resources_);
    LevelController::SetResourceStore(resources_);
    clips_ = std::make_unique<engine::ClipSynth>(GameSounds::Recipes());
    shake_ = std::make_unique<engine::ScreenShake>();
}

GameSession::~GameSession() {
    if (window_) {
        WindowPlacement placement;
        window_->Position(placement.x, placement.y);
        window_->Size(placement.width, placement.height);
        placement.Save(dataDir_);
    }
    engine_.reset();
    if (!ownResources_)
        resources_->AbandonPending();
    GameServices::SetAddressables(nullptr);
    GameServices::SetHaptics(nullptr);
    LoadingStartManager::SetResources(nullptr);
    LevelController::SetResourceStore(nullptr);
    KorbaltFoundation::KBTReachability::Use(nullptr);
    KorbaltFoundation::Ads::AdsMediationController::InstallSdks(nullptr, nullptr);
}

bool GameSession::OpenDevices(const Options& options) {
    if (!options.windowed) {
        nullBackend_ = std::make_unique<engine::NullRenderBackend>();
        nullBackend_->SetRecording(options.recordFrames);
        // Headless runs replay exactly: every load completes in the next frame.
        resources_->SetWaitForLoads(true);
        haptics_ = std::make_unique<engine::DeviceHaptics>(nullptr, *shake_);
        GameServices::SetHaptics(haptics_.get());
        return true;
    }
    resources_->SetWaitForLoads(options.waitForLoads);
    font_ = std::make_unique<engine::Font>();
    // Baking touches no SDL state, so it runs while the window opens; then
    // the scenes, big templates, are read and checked there too, not between
    // the window and the first picture. One after the other, so the font
    // file is gone before the templates' text is read.
    std::promise<void> baked;
    std::future<void> baking = baked.get_future();
    scenesLoad_ = std::async(std::launch::async, [this, baked = std::move(baked)]() mutable {
        font_->AddText(builtGlyphs_ ? std::string(builtGlyphs_) : CaptionScanner::Collect(contentDir_));
        font_->Build();
        baked.set_value();
        if (ownResources_) {
            for (const char* key : {GameScenes::kLoadingKey, GameScenes::kGameKey}) {
                preloadedScenes_.emplace_back(key, ownResources_->Library().LoadUncached(key));
            }
#ifdef __GLIBC__
            // This thread's own heap would keep the pages of the parse after
            // it ends: megabytes the main thread could never reuse.
            malloc_trim(0);
#endif
        }
    });
    engine::Window::Options placement;
    if (auto saved = WindowPlacement::Load(options.dataDir)) {
        placement.centered = false;
        placement.x = saved->x;
        placement.y = saved->y;
        placement.width = saved->width;
        placement.height = saved->height;
    }
    window_ = engine::Window::Open(placement);
    if (window_ && options.firstFrameOnCpu) {
        sdlBackend_ = engine::SdlRenderBackend::CreateOnWindowSurface(*window_);
    }
    if (window_ && !sdlBackend_) {
        sdlBackend_ = engine::SdlRenderBackend::Create(*window_);
    }
    baking.wait();
    if (!sdlBackend_) {
        engine::Log::Error("The game window could not be opened; run with --headless for a run without one");
        return false;
    }
    // The game's font is this window's alone.
    sdlBackend_->UseFont(*font_, engine::SdlRenderBackend::FontPixels::FreeOnceUploaded);
    // Silent until the first frame is shown: the sound device, with the
    // mixer library it loads, comes right after that.
    audio_ = std::make_unique<engine::AudioSystem>(nullptr);
    soundDevicePending_ = true;
    haptics_ = std::make_unique<engine::DeviceHaptics>(std::make_unique<engine::GamepadRumble>(), *shake_);
    GameServices::SetHaptics(haptics_.get());
    adPresenter_ = std::make_shared<KorbaltFoundation::Ads::WindowedAdPresenter>(
        [this] { return sdlBackend_->Viewport(); },
        [this](std::string_view name) { return atlas_->Contains(name) ? &atlas_->Find(name) : nullptr; });
    auto network = std::make_shared<KorbaltFoundation::Ads::LocalAdNetwork>(
        KorbaltFoundation::KorbaltAppSettings::Get().LocalAdNetwork(), adPresenter_);
    KorbaltFoundation::Ads::AdsMediationController::InstallSdks(network, network);
    return true;
}

void GameSession::BuildWorld() {
    engine_ = std::make_unique<engine::EngineWorld>(
        engine::EngineWorld::Devices{Backend(), *atlas_, *resources_, audio_.get(), clips_.get()});
    engine::World& world = engine_->GetWorld();
    engine_->GetCamera().SetOrthographicSize(kLevelViewHalfHeight);
    // Headless too: scripted pointers aim in world units through the camera,
    // so presses land where a player's finger would, UI included.
    engine_->MapPointerThroughCamera();
    // Room for the game's tweens from the loading screen on, not only once the game manager starts.
    engine_->Tweens().SetCapacity(GameManager::kTweenCapacity, GameManager::kSequenceCapacity);
    world.AddSystem<EventBusSystem>(world);
    auto& ui = world.AddSystem<engine::UiSystem>(world, &engine_->Input());
    ui.SetViewportSource([this] { return Backend().Viewport(); });
    world.AddSystem<WorldView>(*atlas_, engine_->GetCamera());
    if (adPresenter_) {
        world.AddSystem<KorbaltFoundation::Ads::HouseAdOverlaySystem>(world, adPresenter_);
    }
    if (window_) {
        engine_->Render().SetSkipUnchanged(true);
        engine_->Render().SetDrawGate([this] { return window_->IsVisible() && !(hold_ && hold_()); });
    }
}

engine::World& GameSession::GetWorld() {
    return engine_->GetWorld();
}

engine::RenderBackend& GameSession::Backend() {
    return sdlBackend_ ? static_cast<engine::RenderBackend&>(*sdlBackend_) : *nullBackend_;
}

bool GameSession::StartGame() {
    engine::World& world = GetWorld();
    if (scenesLoad_.valid()) {
        scenesLoad_.get();
        // A refused scene is left out: Register loads it again and says why.
        for (auto& [key, result] : preloadedScenes_) {
            if (result) {
                resources_->Library().Adopt(key, std::move(result.value));
            }
        }
        preloadedScenes_.clear();
    }
    if (!GameScenes::Register(world, *resources_)) {
        return false;
    }
    return world.Scenes().Load(GameScenes::kLoading);
}

void GameSession::Frame(float realDelta) {
    if (window_) {
        HandleEvents(window_->PollEvents());
    }
    shake_->Update(realDelta);
    Backend().SetShakeOffset(shake_->Offset());
    engine_->Frame(std::min(realDelta, kLongestFrame));
    if (soundDevicePending_) {
        soundDevicePending_ = false;
        audio_->OpenDevice();
    }
}

void GameSession::HandleEvents(const std::vector<engine::WindowEvent>& events) {
    engine::InputSystem& input = engine_->Input();
    for (const engine::WindowEvent& event : events) {
        switch (event.type) {
            case engine::WindowEventType::PointerDown:
                input.PushPointerDown(event.screenPosition);
                break;
            case engine::WindowEventType::PointerMove:
                input.PushPointerMove(event.screenPosition);
                break;
            case engine::WindowEventType::PointerUp:
                input.PushPointerUp(event.screenPosition);
                break;
            case engine::WindowEventType::Back:
                // A full-screen advert takes the key, and closes once it may.
                if (adPresenter_ && adPresenter_->TakeBack())
                    break;
                input.PushBackPressed();
                BackKey::Press(GetWorld());
                break;
            case engine::WindowEventType::FocusLost:
                SetFocus(false);
                break;
            case engine::WindowEventType::FocusGained:
                SetFocus(true);
                break;
            case engine::WindowEventType::Resized:
            case engine::WindowEventType::Exposed:
                engine_->Render().Invalidate();
                break;
            case engine::WindowEventType::Quit:
                quit_ = true;
                break;
            default:
                break;
        }
    }
}

void GameSession::SetFocus(bool focused) {
    focused_ = focused;
    if (audio_) {
        audio_->SetPausedAll(!focused);
    }
    LoadingStartManager::NotifyAppFocus(focused);
}

double GameSession::FrameRate(double setting) const {
    const double display = window_ ? window_->RefreshRate() : 0.0;
    return sdlBackend_ && sdlBackend_->HasVsync() && display > 0.0 ? display : setting;
}

void GameSession::WaitForNextFrame(engine::FramePacer& pacer) {
    if (!window_) {
        return;
    }
    if (!window_->IsVisible()) {
        window_->WaitForEvent(kHiddenWaitMs);
        return;
    }
    if (!focused_) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(pacer.Remaining(kUnfocusedRate));
        window_->WaitForEvent(static_cast<int>(left.count()));
        return;
    }
    pacer.WaitForNextFrame();
}
