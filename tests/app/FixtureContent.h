// The shipped content with some levels of a test's own in their place, in a
// folder of symbolic links, so a small level is played and judged through
// the real flow with the real prefabs, screens and catalogs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "LevelJudge.h"
#include "engine/log/Log.h"

class FixtureContent : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        dir_ = std::filesystem::temp_directory_path() / ("looline_fixture_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "Level" / "LevelMode");
        for (const auto& entry : std::filesystem::directory_iterator(LOOLINE_CONTENT_DIR)) {
            if (entry.path().filename() != "Level")
                std::filesystem::create_directory_symlink(entry.path(), dir_ / entry.path().filename());
        }
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        engine::Log::SetQuiet(false);
    }
    // `key` as under content/, say "Level/Level_12".
    void WriteLevel(const std::string& key, const std::string& text) {
        std::ofstream(dir_ / (key + ".json")) << text;
    }
    // The judge's record of one level.
    nlohmann::json Judge(const std::string& level) {
        LevelJudge::Options options;
        options.contentDir = dir_;
        options.levels = {level};
        std::ostringstream out;
        std::ostringstream err;
        LevelJudge(options).Run(out, err);
        std::istringstream lines(out.str());
        std::string first;
        std::getline(lines, first);
        return nlohmann::json::parse(first);
    }
    static bool Breaks(const nlohmann::json& record, const char* rule) {
        const auto& broken = record["broken"];
        return std::find(broken.begin(), broken.end(), rule) != broken.end();
    }

    std::filesystem::path dir_;
};
