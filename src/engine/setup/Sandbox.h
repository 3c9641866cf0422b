#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// The engine sandbox in a window (`looline --sandbox`): a character walking
// a loop in changing skins, the girl idling, a gradient line, a spike trap,
// a switch that flips, Chinese captions, all on the background sprite; made
// of engine parts only (see SandboxScene). Returns the process exit code:
// 0, or 1 when the content, the window or the screenshot failed (logged).
class Sandbox {
public:
    struct Options {
        std::filesystem::path contentDir;
        // Set: run `afterSeconds` of fixed 1/60 s frames, save the last one
        // as this PNG and return. Empty: run in real time until closed.
        std::string screenshotPath;
        double afterSeconds = 0.0;
        // Called once, right after the first frame was presented.
        std::function<void()> onFirstPresent;
    };

    static int Run(const Options& options);
    // Until the window is closed or Esc is pressed.
    static int RunWindowed(const std::filesystem::path& contentDir);
    static int RunScreenshot(const std::filesystem::path& contentDir, const std::string& path,
                             double afterSeconds);
};

}  // namespace engine
