/*
 * Declares the options on a CLI11 parser, most of them bound straight to fields of AppOptions, and
 * runs it over argv. Checks attached to the options refuse bad values during the parse, so what
 * follows handles only accepted text. Paths and the network choice go through local strings and
 * are copied into the options after a successful parse.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <regex>
#include <system_error>

namespace {

// A number from `low` to `high`, finite: NaN and infinities pass CLI11's own
// range check, and its refusal of a huge number prints all 309 digits.
CLI::Validator FiniteIn(double low, double high, const std::string& what) {
    // Gives the shortest text that reads back as the same number, so 600.0 prints as "600".
    // to_chars writes no terminator, hence the string is built from a pointer pair.
    auto shortest = [](double number) {
        char text[32];
        return std::string(text, std::to_chars(text, text + sizeof text, number).ptr);
    };
    const std::string expected = "expected " + what + " from " + shortest(low) + " to " + shortest(high);
    return CLI::Validator(
        [low, high, expected](std::string& text) {
            double value = 0.0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The whole text must be the number: "1.5s" parses as 1.5 but stops at the "s" and is
            // refused. The isfinite test is needed because from_chars accepts "nan", which would
            // pass both range comparisons.
            if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
                value < low || value > high) {
                return expected;
            }
            return std::string();
        },
        what + " from " + shortest(low) + " to " + shortest(high));
}

}  // namespace

std::optional<AppOptions> CommandLine::Parse(int argc, char** argv, int& exitCode) {
    AppOptions options;
    std::string dataDir;
    std::string screenshot;
    std::string network;
    std::string contentDir;
    CLI::App app{"Looline: draw each character's line to its toilet."};
    app.set_version_flag("--version", std::string("looline ") + LOOLINE_VERSION,
                         "Print the version and exit");
    app.add_option("--data-dir", dataDir, "Folder of the save and the local logs")
        ->check(
            [](const std::string& value) { return value.empty() ? std::string("expected a folder") : ""; });
    app.add_option(
        "--content-dir", contentDir,
        "Folder of the game's content (default: LOOLINE_CONTENT_DIR, else share/looline beside the program)");
    app.add_flag("--headless", options.headless, "No window: null renderer, fixed 60 Hz frames");
    app.add_option("--level", options.level, "Start straight into a level: normal:N, mode:N or bonus:N")
        ->check([](const std::string& value) {
            // Checks the form only: "normal:0" passes and "normal:1000" does not. Whether such a
            // level exists is left to the code that opens it.
            static const std::regex form("^(normal|mode|bonus):[0-9]{1,3}$");
            return std::regex_match(value, form) ? std::string() : "expected normal:N, mode:N or bonus:N";
        });
    app.add_flag("--solve", options.solve,
                 "Draw the level's hint lines as a player would, then run to the result");
    app.add_flag("--check-levels", options.checkLevels,
                 "Solve every shipped level; non-zero exit on any failure");
    std::string lines;
    app.add_option("--lines", lines,
                   "With --level: draw the lines of this JSON file (docs/cli.md), then run to the result");
    // Checks run on values given on the command line, not on defaults, so the -1 that means "at
    // once" survives although the range starts at 0. The 0 of --jobs is kept the same way.
    app.add_option("--release-at", options.releaseAt,
                   "With --solve or --lines: seconds after the level appears when the last line is released")
        ->check(FiniteIn(0.0, 600.0, "seconds"));
    app.add_option("--jobs", options.jobs,
                   "Processes --check-levels judges levels in (default: half the cores)")
        ->check(CLI::Range(1, 64));
    app.add_option("--screenshot", screenshot, "Write a PNG of the game after --after seconds, then exit");
    app.add_option("--after", options.after, "Seconds of game before the screenshot")
        ->check(FiniteIn(0.0, 3600.0, "seconds"));
    app.add_flag("--dump-save", options.dumpSave, "Print the save as one JSON object and exit");
    app.add_flag("--dump-analytics", options.dumpAnalytics, "Print the recorded analytics events and exit");
    app.add_flag("--sandbox", options.sandbox, "Show the engine's sandbox scene");
    app.add_option("--frame-rate", options.frameRate,
                   "Frames a second in the window when vsync is unavailable")
        ->check(FiniteIn(1.0, 1000.0, "frames a second"));
    app.add_option("--network", network, "Override the network check")
        ->check(CLI::IsMember({"online", "offline"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version requests arrive here too, as CLI11 throws them as parse errors. exit()
        // prints the fitting text and returns 0 for those two, non-zero for a real error.
        exitCode = app.exit(error);
        return std::nullopt;
    }
    options.dataDir = dataDir;
    options.contentDir = contentDir;
    options.screenshot = screenshot;
    options.lines = lines;
    // Without --network the optional stays unset, which differs from false. The membership check
    // leaves "offline" as the only other word, so one comparison is enough.
    if (!network.empty()) {
        options.online = network == "online";
    }
    return options;
}
