/*
 * Tests the path of an address from the check to the started program: Check returns a reason for
 * refusal or nothing, and Open logs a refusal or hands xdg-open and the address to a spawn
 * function as an argument list. The first tests replace that function with a lambda; RealSpawnTest
 * starts real processes, with a script of its own in place of xdg-open.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/log/Log.h"
#include "engine/platform/internal/ProcessSpawner.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(UrlOpenerTest, OnlyWebAndMailAddressesAreOpened) {
    struct Case {
        const char* url;
        const char* refusal;  // nullptr: accepted
    };
    const Case cases[] = {
        {"https://looline.example/privacy", nullptr},
        {"HTTP://looline.example", nullptr},
        {"mailto:help@looline.example?subject=Hi", nullptr},
        {"", "empty"},
        {"looline.example/privacy", "no scheme"},
        {"file:///etc/passwd", "scheme 'file'"},
        {"javascript:alert(1)", "scheme 'javascript'"},
        {"-help:x", "scheme '-help'"},
        {"https:", "no host"},
        {"https:///path", "no host"},
        {"mailto:", "mail address is empty"},
        {"https://a.example/\nrm -rf", "control characters"},
    };
    for (const Case& c : cases) {
        const auto why = UrlOpener::Check(c.url);
        if (c.refusal == nullptr) {
            EXPECT_FALSE(why) << c.url << ": " << why.value_or("");
        } else {
            // ASSERT rather than EXPECT, as the next line dereferences the optional.
            ASSERT_TRUE(why) << c.url;
            EXPECT_NE(why->find(c.refusal), std::string::npos) << c.url << ": " << *why;
        }
    }
}

TEST(UrlOpenerTest, TheAddressReachesXdgOpenAsOneArgument) {
    std::vector<std::vector<std::string>> calls;
    UrlOpener opener([&](const std::vector<std::string>& argv, std::string&) {
        calls.push_back(argv);
        return true;
    });
    // Spaces, quotes and shell operators would split or change the address if a shell read it.
    const std::string url = "https://looline.example/a b?q=\"x\";rm -rf ~ &$(id)|'y'";
    EXPECT_TRUE(opener.Open(url));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST(UrlOpenerTest, RefusalsAndSpawnFailuresAreLoggedWithTheAddress) {
    int spawned = 0;
    UrlOpener opener([&](const std::vector<std::string>&, std::string& error) {
        ++spawned;
        error = "No such file or directory";
        return false;
    });
    LogCapture log;
    EXPECT_FALSE(opener.Open("ftp://files.example"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UrlOpener: refused 'ftp://files.example'"));
    EXPECT_FALSE(opener.Open("https://a.example/\x01"));
    // The control byte appears in the log as the four characters \x01 instead of the raw byte.
    EXPECT_TRUE(log.Contains("'https://a.example/\\x01'"));
    EXPECT_EQ(spawned, 0);

    EXPECT_FALSE(opener.Open("https://looline.example"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "could not start xdg-open for 'https://looline.example': No such file or directory"));
}

// A fake xdg-open on PATH that writes each argument it got on its own line.
class RealSpawnTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps simultaneous test runs out of each other's directory.
        dir_ = fs::temp_directory_path() / ("looline-url-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        const fs::path script = dir_ / "xdg-open";
        // The script writes to a temporary name and then renames it, so argv.txt is complete the
        // moment it exists; ReadArgv relies on that. The unnamed stream closes the script at the
        // end of the statement, before it is run.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                     (dir_ / "argv.txt").string() + ".tmp\"\nmv \"" +
                                     (dir_ / "argv.txt").string() + ".tmp\" \"" +
                                     (dir_ / "argv.txt").string() + "\"\n";
        fs::permissions(script, fs::perms::owner_all);
        // Copied into a string because setenv may invalidate the pointer from getenv.
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The directory goes in front so that the script is found before an installed xdg-open;
        // the old path stays because the script needs mv.
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        fs::remove_all(dir_);
    }

    // Polls for up to 500 * 10 ms = 5 s, since the script may still be running when Open returns.
    // If the file never appears, the result is an empty string.
    std::string ReadArgv() {
        const fs::path out = dir_ / "argv.txt";
        for (int i = 0; i < 500 && !fs::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir_;
    std::string oldPath_;
};

TEST_F(RealSpawnTest, XdgOpenGetsTheAddressUntouched) {
    UrlOpener opener;
    const std::string url = "https://looline.example/a b;echo pwned > /tmp/x?q=\"1\"";
    ASSERT_TRUE(opener.Open(url));
    EXPECT_EQ(ReadArgv(), url + "\n");
}

TEST_F(RealSpawnTest, AMissingProgramIsReported) {
    ProcessSpawner spawner;
    std::string error;
    EXPECT_FALSE(spawner.Spawn({"looline-no-such-program"}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(spawner.Spawn({}, error));
    EXPECT_EQ(error, "no program to start");

    ASSERT_TRUE(spawner.Spawn({"xdg-open", "x"}, error)) << error;
    // Lets the child end before TearDown deletes the directory it writes to.
    spawner.WaitAll();
    EXPECT_EQ(spawner.RunningCount(), 0);
}

}  // namespace
}  // namespace engine
