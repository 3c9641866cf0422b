#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "GameApp.h"

// `--after` takes up to an hour of game: the run waits for the moment it
// was asked for, however late, from the start-up or from a level opening.
TEST(ScreenshotRunTest, AShotAskedForMoreThanAMinuteInIsTaken) {
    for (const char* level : {"", "normal:2"}) {
        SCOPED_TRACE(*level ? level : "the start-up");
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("looline_screenshot_run_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        AppOptions options;
        options.dataDir = dir;
        options.screenshot = dir / "shot.png";
        options.after = 75.0;
        options.level = level;
        EXPECT_EQ(GameApp(options).Run(), 0);
        EXPECT_TRUE(std::filesystem::exists(options.screenshot));
        std::filesystem::remove_all(dir);
    }
}
