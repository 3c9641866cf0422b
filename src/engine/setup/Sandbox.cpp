/*
 * Runs the sandbox scene either live or as a screenshot run. Run loads the scene, bakes the font
 * on a worker while the window opens, builds the engine world on those devices and hands over to a
 * Runner. The Runner then repeats one cycle: poll events, tick the world, present. Live play feeds
 * it measured time and pointer input, while a screenshot run uses fixed steps and ignores input.
 */
#include "engine/setup/Sandbox.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Window.h"
#include "engine/setup/EngineWorld.h"
#include "engine/setup/internal/SandboxScene.h"

namespace engine {
namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
// A stalled frame (a dragged window) is not made up for all at once.
constexpr float kLongestFrame = 0.1f;

struct Devices {
    // Declared before the backend made from it, so it is destroyed after it.
    std::unique_ptr<Window> window;
    std::unique_ptr<SdlRenderBackend> backend;
};

Devices OpenDevices() {
    Window::Options options;
    options.title = "Looline sandbox";
    Devices devices;
    devices.window = Window::Open(options);
    // Without a window there is no backend either, so the caller needs to test only the backend.
    if (devices.window) {
        devices.backend = SdlRenderBackend::Create(*devices.window);
    }
    return devices;
}

// Baking the glyphs touches no SDL or ImGui state, so it runs on a worker
// while the window and its renderer (the slow part of starting) open.
std::future<void> BakeInBackground(Font& font, const std::vector<std::string>& texts) {
    // All texts are added before the worker starts, so the font is not touched from two threads.
    // The worker holds the font by reference: it must outlive the future and stay unused until the
    // wait.
    for (const std::string& text : texts) {
        font.AddText(text);
    }
    return std::async(std::launch::async, [&font] { font.Build(); });
}

// False once the user asked to leave.
bool Forward(const std::vector<WindowEvent>& events, InputSystem& input) {
    for (const WindowEvent& event : events) {
        switch (event.type) {
            case WindowEventType::PointerDown:
                input.PushPointerDown(event.screenPosition);
                break;
            case WindowEventType::PointerMove:
                input.PushPointerMove(event.screenPosition);
                break;
            case WindowEventType::PointerUp:
                input.PushPointerUp(event.screenPosition);
                break;
            case WindowEventType::Back:
            case WindowEventType::Quit:
                // Leaves at once; events after this one in the same batch are dropped.
                return false;
            default:
                break;
        }
    }
    return true;
}

class Runner {
public:
    Runner(const Sandbox::Options& options, Window& window, SdlRenderBackend& backend, EngineWorld& engine)
        : options_(options), window_(window), backend_(backend), engine_(engine) {}

    int Shoot() {
        // Rounds to whole frames and runs at least one: 2 seconds give 120 frames, 0 seconds give
        // 1.
        int frames = std::max(1, static_cast<int>(std::lround(options_.afterSeconds / kFixedFrame)));
        bool saved = false;
        for (int frame = 1; frame <= frames; ++frame) {
            window_.PollEvents();
            engine_.GetWorld().Tick(kFixedFrame);
            if (frame == frames) {
                // Captured after the tick has drawn the last frame and before that frame is
                // presented.
                saved = engine::Screenshot::Capture(backend_, options_.screenshotPath);
            }
            Present();
        }
        return saved ? 0 : 1;
    }

    int Play() {
        auto last = std::chrono::steady_clock::now();
        while (Forward(window_.PollEvents(), engine_.Input())) {
            auto now = std::chrono::steady_clock::now();
            // A pause of 0.5 s advances the world by only 0.1 s. Since `last` moves to `now`
            // regardless, the remaining 0.4 s are dropped, not carried into later frames.
            float delta = std::min(std::chrono::duration<float>(now - last).count(), kLongestFrame);
            last = now;
            engine_.GetWorld().Tick(delta);
            Present();
        }
        return 0;
    }

private:
    void Present() {
        backend_.Present();
        // The flag is set after the first present even without a callback, so the callback can run
        // only on the very first frame.
        if (!presented_ && options_.onFirstPresent) {
            options_.onFirstPresent();
        }
        presented_ = true;
    }

    const Sandbox::Options& options_;
    Window& window_;
    SdlRenderBackend& backend_;
    EngineWorld& engine_;
    bool presented_ = false;
};

}  // namespace

int Sandbox::Run(const Options& options) {
    SandboxScene scene(options.contentDir);
    if (!scene.Ok()) {
        Log::Error("Sandbox: the scene \"" + std::string(SandboxScene::kTemplateKey) +
                   "\" could not be loaded from " + options.contentDir.string());
        return 1;
    }
    Font font;
    std::future<void> baking = BakeInBackground(font, scene.Texts());
    Devices devices = OpenDevices();
    // Comes before the early return and before UseFont, because the worker may still be writing to
    // the font.
    baking.wait();
    if (!devices.backend) {
        return 1;  // Window::Open or SdlRenderBackend::Create logged why
    }
    devices.backend->UseFont(font);
    bool shooting = !options.screenshotPath.empty();
    // A screenshot run replays exactly: no sound device, loads done in the next frame.
    std::unique_ptr<AudioSystem> audio = shooting ? nullptr : AudioSystem::Open();
    ClipSynth clips;
    // Locals are destroyed in reverse order, so the engine goes before the clips, audio, backend,
    // font and scene it draws on. Keep it declared after them.
    EngineWorld engine({*devices.backend, scene.Atlas(), scene.Resources(), audio.get(), &clips});
    engine.MapPointerThroughCamera();
    scene.Resources().SetWaitForLoads(shooting);
    scene.Instantiate(engine.GetWorld());
    Runner runner(options, *devices.window, *devices.backend, engine);
    return shooting ? runner.Shoot() : runner.Play();
}

int Sandbox::RunWindowed(const std::filesystem::path& contentDir) {
    Options options;
    options.contentDir = contentDir;
    return Run(options);
}

// The path selects the mode in Run, so an empty one would start live play instead.
int Sandbox::RunScreenshot(const std::filesystem::path& contentDir, const std::string& path,
                           double afterSeconds) {
    Options options;
    options.contentDir = contentDir;
    options.screenshotPath = path;
    options.afterSeconds = afterSeconds;
    return Run(options);
}

}  // namespace engine
