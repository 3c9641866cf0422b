#pragma once

// What the screenshot tools share: the captions to bake into the font, and
// a shooter that runs the engine's frames and writes one PNG per shot.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/setup/EngineWorld.h"

// Every caption the screen templates carry, and `extra`, those the code writes.
inline std::vector<std::string> ScreenCaptions(const std::filesystem::path& content,
                                               std::vector<std::string> extra) {
    std::vector<std::string> texts = std::move(extra);
    const std::regex field("\"text\": \"([^\"]*)\"");
    for (const auto& entry : std::filesystem::directory_iterator(content / "UI")) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        std::string json((std::istreambuf_iterator<char>(in)), {});
        for (std::sregex_iterator it(json.begin(), json.end(), field), end; it != end; ++it)
            texts.push_back((*it)[1]);
    }
    return texts;
}

class ScreenShooter {
public:
    ScreenShooter(engine::SdlRenderBackend& backend, engine::EngineWorld& engine, std::filesystem::path out)
        : backend_(backend), engine_(engine), out_(std::move(out)) {}

    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine_.Frame(1.0f / 60.0f);
    }
    bool Shoot(const std::string& name) {
        engine_.GetWorld().Tick(1.0f / 60.0f);
        bool saved = engine::Screenshot::Capture(backend_, (out_ / (name + ".png")).string());
        backend_.Present();
        std::cout << (out_ / (name + ".png")).string() << (saved ? "" : " FAILED") << "\n";
        return saved;
    }

private:
    engine::SdlRenderBackend& backend_;
    engine::EngineWorld& engine_;
    std::filesystem::path out_;
};
