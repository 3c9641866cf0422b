#include "GameApp.h"

#include <iostream>

#include "engine/log/Log.h"
#include "KorbaltFoundation/DumpAnalytics.h"
#include "engine/render/Window.h"
#include "engine/setup/Sandbox.h"
#include "engine/runtime/World.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {
    if (options_.dataDir.empty()) {
        options_.dataDir = engine::DataDir::Default();
    }
}

GameApp::~GameApp() { engine::PlayerPrefs::SetStore(nullptr); }

int GameApp::Run() {
    if (options_.dumpSave || options_.dumpAnalytics) {
        engine::Log::SetQuiet(true);
    }
    if (!OpenSave()) {
        return 1;
    }
    if (options_.dumpSave) {
        return DumpSave();
    }
    if (options_.dumpAnalytics) {
        return KorbaltFoundation::DumpAnalytics(options_.dataDir, std::cout);
    }
    if (options_.sandbox) {
        return options_.screenshot.empty()
                   ? engine::Sandbox::RunWindowed(LOOLINE_CONTENT_DIR)
                   : engine::Sandbox::RunScreenshot(LOOLINE_CONTENT_DIR, options_.screenshot, options_.after);
    }
    return options_.headless ? RunHeadless() : RunWindowed();
}

bool GameApp::OpenSave() {
    store_ = engine::KeyValueStore::Open(engine::DataDir::SaveFile(options_.dataDir));
    engine::PlayerPrefs::SetStore(store_.get());
    return store_ != nullptr;
}

int GameApp::DumpSave() const {
    std::cout << store_->DumpJson() << std::endl;
    return 0;
}

int GameApp::RunHeadless() {
    engine::World world;
    world.RunFor(1.0);
    return 0;
}

int GameApp::RunWindowed() {
    auto window = engine::Window::Open();
    if (!window) {
        engine::Log::Error("No window could be opened; try --headless");
        return 1;
    }
    engine::World world;
    while (!window->QuitRequested()) {
        window->PollEvents();
        world.Tick(1.0f / 60.0f);
    }
    return 0;
}
