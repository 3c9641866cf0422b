/*
 * Checks how the data folder is picked from XDG_DATA_HOME and HOME, and how a folder becomes the
 * path of the save file. Tests that depend on the environment pin both variables with ScopedEnv,
 * whose destructor puts the earlier state back, so the machine's own settings do not decide the
 * result.
 */
#include "engine/storage/DataDir.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using engine::DataDir;

namespace {

// Sets or clears one environment variable and restores it afterwards.
class ScopedEnv {
public:
    // Copies the old value before changing the variable, as the pointer from getenv may not
    // survive setenv. The name is kept as a bare pointer and must outlive the guard; the callers
    // pass literals.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // A variable that was unset is removed again, not left as an empty string.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(DataDirTest, DefaultFollowsXdgThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset, so HOME decides; with neither, a
    // relative folder remains.
    const std::vector<Case> cases = {
        {"/data/xdg", "/home/p", "/data/xdg/looline"},
        {std::nullopt, "/home/p", "/home/p/.local/share/looline"},
        {"", "/home/p", "/home/p/.local/share/looline"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/looline"},
        {"/data/xdg", std::nullopt, "/data/xdg/looline"},
        {std::nullopt, std::nullopt, "looline-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("<unset>") + " / " + c.home.value_or("<unset>"));
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataDir::Default(), std::filesystem::path(c.expected));
    }
}

TEST(DataDirTest, NoHomeIsWarnedAbout) {
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    engine::LogCapture log;
    DataDir::Default();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "neither XDG_DATA_HOME nor HOME is set"));
}

TEST(DataDirTest, SaveFileIsSaveDbInTheFolder) {
    EXPECT_EQ(DataDir::SaveFile("/data/looline"), std::filesystem::path("/data/looline/save.db"));
}
