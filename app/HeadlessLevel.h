#pragma once

#include <filesystem>
#include <optional>

#include "level/LevelRequest.h"
#include "level/LevelRunner.h"

class SharedContent;

// One level played headless through the game's flow: a session without a
// window, the level flow objects and the gameplay screen's logic (no
// template, so nothing is drawn: its clock still runs a timed level out).
// The save must already be installed in PlayerPrefs.
class HeadlessLevel {
public:
    struct Options {
        std::filesystem::path contentDir;
        std::filesystem::path dataDir;
        std::optional<bool> online;
        SharedContent* shared = nullptr;  // content loaded once for many plays
        bool stopAtDecision = false;      // see LevelRunner::StopAtDecision
        bool checkFile = true;            // refuse a missing or bad file before playing
        double resultTimeout = LevelRunner::kResultTimeout;
        // A player's run (--level) reports to analytics like any other; the
        // judge's sweeps do not.
        bool recordAnalytics = false;
    };

    // Nullopt, with the reason logged, when no session could be opened.
    static std::optional<LevelRunner::Report> Play(const Options& options, const LevelRequest& request,
                                                   const LevelRunner::Solver& solver);
};
