#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/TemplateResult.h"

namespace engine {
class AddressableStore;
class AudioSystem;
class ClipSynth;
class DeviceHaptics;
class EngineWorld;
class Font;
class FramePacer;
class NullRenderBackend;
class Reachability;
class RenderBackend;
class ResourceStore;
class ScreenShake;
class SdlRenderBackend;
class SpriteAtlas;
class Window;
class World;
struct WindowEvent;
}  // namespace engine

class SharedContent;

namespace KorbaltFoundation::Ads {
class WindowedAdPresenter;
}

// One running game: the devices (a window and its renderer, or a null
// renderer for headless runs), the content stores and the world with every
// engine and game system. The save must already be installed in PlayerPrefs.
class GameSession {
public:
    struct Options {
        bool windowed = true;
        std::filesystem::path contentDir;
        std::filesystem::path dataDir;
        std::optional<bool> online;  // overrides the network probe
        bool recordFrames = false;   // headless: still build every frame's draw list (benchmarks)
        bool waitForLoads = false;   // windowed: loads complete in the next frame, as headless (screenshots)
        bool firstFrameOnCpu = false;  // windowed: shown before the GPU renderer has started
        // Headless: the atlas, templates, catalogs and settings loaded once
        // for the whole process instead of by this session.
        SharedContent* shared = nullptr;
    };

    // Null, with the reason logged, when the window cannot be opened.
    static std::unique_ptr<GameSession> Open(const Options& options);
    // The characters collected when the game was built: the font bakes
    // those instead of scanning the content. Unset (tests, tools): scanned.
    static void UseBuiltGlyphs(const char* characters) { builtGlyphs_ = characters; }
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::World& GetWorld();
    engine::EngineWorld& Engine() { return *engine_; }
    engine::ResourceStore& Resources() { return *resources_; }
    engine::AddressableStore& Addressables() { return *addressables_; }
    engine::RenderBackend& Backend();
    bool IsWindowed() const { return window_ != nullptr; }

    // Loads the loading scene, which goes on to the game scene.
    bool StartGame();
    // One frame of `realDelta` seconds: window events, the frame, the picture.
    void Frame(float realDelta);
    bool QuitRequested() const { return quit_; }
    // While `hold` says so, frames are stepped but not drawn, and the window
    // keeps its last picture (a level asked for at launch is not shown over
    // the home screen it passes through). Null draws again.
    void HoldFrames(std::function<bool()> hold) { hold_ = std::move(hold); }
    // The rate to pace the window to: the display's own when presents wait
    // for it, else `setting`.
    double FrameRate(double setting) const;
    // Between two windowed frames: sleeps out the rest of the frame, or,
    // when nobody is looking (hidden, minimised, another window in front),
    // waits longer but wakes at the first event. Headless: returns at once.
    void WaitForNextFrame(engine::FramePacer& pacer);

private:
    explicit GameSession(const Options& options);
    bool OpenDevices(const Options& options);
    void BuildWorld();
    void HandleEvents(const std::vector<engine::WindowEvent>& events);
    void SetFocus(bool focused);

    std::filesystem::path contentDir_;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Window> window_;
    std::function<bool()> hold_;
    std::unique_ptr<engine::Font> font_;
    std::unique_ptr<engine::SdlRenderBackend> sdlBackend_;
    std::unique_ptr<engine::NullRenderBackend> nullBackend_;
    std::unique_ptr<engine::SpriteAtlas> ownAtlas_;
    std::unique_ptr<engine::ResourceStore> ownResources_;
    engine::SpriteAtlas* atlas_ = nullptr;
    engine::ResourceStore* resources_ = nullptr;
    std::unique_ptr<engine::AddressableStore> addressables_;
    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::ClipSynth> clips_;
    std::unique_ptr<engine::ScreenShake> shake_;
    std::unique_ptr<engine::DeviceHaptics> haptics_;
    std::unique_ptr<engine::Reachability> reachability_;
    std::shared_ptr<KorbaltFoundation::Ads::WindowedAdPresenter> adPresenter_;
    std::unique_ptr<engine::EngineWorld> engine_;  // last: the world goes before the devices
    std::future<void> contentLoad_;                // catalogs and atlas, beside the window opening
    std::future<void> scenesLoad_;                 // the scene templates, beside the window opening
    std::vector<std::pair<std::string, engine::TemplateResult>> preloadedScenes_;
    bool quit_ = false;
    bool soundDevicePending_ = false;  // opened after the first frame is shown
    static inline const char* builtGlyphs_ = nullptr;
    bool focused_ = true;
};
