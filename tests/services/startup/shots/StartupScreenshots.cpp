// Renders the loading screen and the settings popup through the SDL backend
// to PNGs, for looking at them: startup_screenshots <out-dir>.
// Run under a display (xvfb-run -a).

#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>

#include "../StartupFixture.h"
#include "engine/render/Font.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Window.h"
#include "ui/popups/PopupSettings.h"
#include "uiframework/UIManager.h"

namespace {

// Every "text" of the screens and scenes, for baking the glyphs.
void AddContentTexts(engine::Font& font) {
    // Group 1 is the text between the quotes. The second alternative takes a backslash together
    // with the character after it, so an escaped quote does not end the match.
    const std::regex quoted(R"re("text":\s*"((?:[^"\\]|\\.)*)")re");
    for (const char* folder : {"UI", "Scenes", "Icon"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(LOOLINE_CONTENT_DIR) + "/" + folder)) {
            if (entry.path().extension() != ".json")
                continue;
            std::stringstream text;
            text << std::ifstream(entry.path()).rdbuf();
            // Needs a name of its own: the regex iterators point into this string while the loop
            // runs.
            const std::string body = text.str();
            for (std::sregex_iterator it(body.begin(), body.end(), quoted), end; it != end; ++it)
                font.AddText((*it)[1].str());
        }
    }
    // Digits and the dot are baked whatever the files contain.
    font.AddText("0123456789.");
}

// Borrows the fixture as a plain object, outside the gtest runner, so Run itself takes every step
// in order.
class Shots : public StartupFixture {
public:
    int Run(const std::string& outDir) {
        engine::Font font;
        AddContentTexts(font);
        font.Build();
        auto window = engine::Window::Open();
        if (!window)
            return 1;
        auto sdl = engine::SdlRenderBackend::Create(*window, &font);
        if (!sdl)
            return 1;
        // Replaces the world the base constructor built on the null renderer with one that draws
        // through SDL.
        world_ = std::make_unique<engine::World>();
        AddSystemsOn(*world_, *sdl);
        ReturningPlayer();
        // With no advert filled, startup is held on the loading screen for the first picture.
        appOpen_->autoFill = false;
        Launch();
        RunSeconds(2.0);
        bool ok = engine::Screenshot::Capture(*sdl, outDir + "/loading.png");
        sdl->Present();
        appOpen_->autoFill = true;
        appOpen_->Fill();
        RunUntil([] { return LoadingStartManager::Instance()->IsStartupFinished(); }, 10.0);
        appOpen_->Dismiss();
        RunSeconds(1.0);
        UIManager::Instance()->OpenUIDialog(PopupSettings::Instance(), 2);
        // Two frames catch the popup while it opens; the 36 frames that follow let it settle.
        Frames(2);
        // Capture stands before && so that a failed earlier picture does not skip this one.
        ok = engine::Screenshot::Capture(*sdl, outDir + "/settings_opening.png") && ok;
        RunSeconds(0.6);
        ok = engine::Screenshot::Capture(*sdl, outDir + "/settings.png") && ok;
        // The world's render system refers to the local backend, so it must go before Run's locals
        // do.
        world_.reset();
        return ok ? 0 : 1;
    }

private:
    // Test declares this pure virtual; without it Shots could not be created.
    void TestBody() override {}
    // Matches the fixture's AddSystems except for the backend, so a system added there is needed
    // here too. Input comes before the UI, which takes its address.
    void AddSystemsOn(engine::World& world, engine::RenderBackend& backend) {
        world.AddSystem<engine::PhysicsSystem>(world);
        auto& input = world.AddSystem<engine::InputSystem>(world);
        world.AddSystem<engine::TweenSystem>().SetCapacity(GameManager::kTweenCapacity,
                                                           GameManager::kSequenceCapacity);
        world.AddSystem<engine::AssetsSystem>(resources_);
        world.AddSystem<EventBusSystem>(world);
        world.AddSystem<WorldView>(atlas_, camera_);
        world.AddSystem<engine::RenderSystem>(world, backend, atlas_, camera_);
        world.AddSystem<engine::UiSystem>(world, &input);
    }
};

}  // namespace

// Writes to the current directory when no argument is given; the exit code is 0 only if all three
// pictures were saved.
int main(int argc, char** argv) {
    const std::string outDir = argc > 1 ? argv[1] : ".";
    Shots shots;
    return shots.Run(outDir);
}
