#pragma once

#include <filesystem>
#include <optional>
#include <string>

// What the command line asked for.
struct AppOptions {
    std::filesystem::path dataDir;     // empty: the default data folder
    std::filesystem::path contentDir;  // empty: found as ContentFolder says
    bool headless = false;
    std::string level;  // "normal:N", "mode:N" or "bonus:N"; empty: the normal start-up
    bool solve = false;
    bool checkLevels = false;
    int jobs = 0;                 // processes of --check-levels; 0: half the cores
    std::filesystem::path lines;  // --lines: a JSON file of lines to draw on the --level
    double releaseAt = -1.0;      // --release-at: when the last line's finger lifts; < 0: at once
    std::filesystem::path screenshot;
    double after = 0.0;  // seconds of game before the screenshot
    bool dumpSave = false;
    bool dumpAnalytics = false;
    bool sandbox = false;
    std::optional<bool> online;  // --network online|offline overrides the reachability probe
    double frameRate = 60.0;     // the window's pace when the display does not set it (no vsync)
};
