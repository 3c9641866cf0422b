// The game's one registration knows every type its content names: a module
// left out of it, or a component renamed in code but not in its templates,
// fails here with the template and the loader's reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonContentCache.h"
#include "engine/assets/ResourceStore.h"
#include "engine/log/Log.h"
#include "engine/runtime/Template.h"
#include "game/GameTestRegistry.h"

namespace {

namespace fs = std::filesystem;

// The engine's sandbox scene brings its own registry (SandboxScene).
constexpr std::string_view kSandbox = "Sandbox";

// Templates are the JSON files whose object has a "root"; catalogs,
// settings, skeletons and sprite sheets are other formats.
bool IsTemplate(const fs::path& file) {
    std::ifstream in(file);
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    return json.is_object() && json.contains("root");
}

std::string Messages(const engine::LogCapture& log) {
    std::string text;
    for (const engine::LogLine& line : log.Lines()) {
        text += line.text + "\n";
    }
    return text;
}

TEST(GameComponents, EveryShippedTemplateLoadsWithTheGamesRegistration) {
    engine::SkeletonContentCache::SetContentRoot(LOOLINE_CONTENT_DIR);
    engine::ResourceStore resources(LOOLINE_CONTENT_DIR, GameTestRegistry());
    int templates = 0;
    for (const auto& entry : fs::recursive_directory_iterator(LOOLINE_CONTENT_DIR)) {
        if (entry.path().extension() != ".json" || !IsTemplate(entry.path())) {
            continue;
        }
        const std::string key = fs::relative(entry.path(), LOOLINE_CONTENT_DIR).replace_extension().string();
        if (key == kSandbox) {
            continue;
        }
        ++templates;
        engine::LogCapture log;
        EXPECT_NE(resources.Load(key), nullptr) << key << ":\n" << Messages(log);
    }
    EXPECT_GT(templates, 0);
}

}  // namespace
