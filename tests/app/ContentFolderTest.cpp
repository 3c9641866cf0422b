/*
 * Checks how the game picks its content folder and how it refuses a bad one, on a small tree built
 * anew for each test. A folder named on the command line or in the environment beats the one
 * installed beside the executable, and the source tree is used when no installed folder is there.
 * The tests switch candidates on and off by setting the environment variable and deleting parts of
 * the tree. Since the environment belongs to the whole process, the variable is cleared before and
 * after each test.
 */
#include "ContentFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A scratch tree: an installed game (prefix/bin, prefix/share/looline), a
// second content folder, a folder that is not content, and the source tree.
class ContentFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's tree.
        root_ = fs::temp_directory_path() / ("looline_content_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        MakeContent(root_ / "prefix/share/looline");
        MakeContent(root_ / "other");
        fs::create_directories(root_ / "prefix/bin");
        fs::create_directories(root_ / "not_content/sprites");
        ::unsetenv(ContentFolder::kEnvironmentVariable);
    }
    void TearDown() override {
        ::unsetenv(ContentFolder::kEnvironmentVariable);
        fs::remove_all(root_);
    }
    static void MakeContent(const fs::path& at) {
        for (const char* folder : {"Level", "UI", "Scenes", "sprites", "skeletons", "catalogs", "settings"}) {
            // This also makes `at` itself and its parents, so the callers need not create them,
            // and the settings folder has to exist before the file below can be written.
            fs::create_directories(at / folder);
        }
        std::ofstream(at / "settings/app_settings.json") << "{}";
    }
    std::optional<fs::path> Resolve(const fs::path& commandLine, std::string& error) const {
        // The executable's path only tells where to look: prefix/bin exists, but no file is put
        // there. From it the installed content is found at prefix/share/looline.
        return ContentFolder::Resolve(commandLine, root_ / "prefix/bin/looline", LOOLINE_CONTENT_DIR, error);
    }
    fs::path root_;
};

TEST_F(ContentFolderTest, TheCommandLineThenTheEnvironmentThenTheInstalledFolderThenTheSourceTree) {
    std::string error;
    EXPECT_EQ(Resolve(root_ / "other", error), root_ / "other");
    ::setenv(ContentFolder::kEnvironmentVariable, (root_ / "other").c_str(), 1);
    EXPECT_EQ(Resolve({}, error), root_ / "other") << "the environment beats the installed folder";
    ::unsetenv(ContentFolder::kEnvironmentVariable);
    EXPECT_EQ(Resolve({}, error), root_ / "prefix/share/looline") << "found beside the executable";
    // With the whole share folder gone there is no installed game left to find, which is what lets
    // the search go on to the source tree.
    fs::remove_all(root_ / "prefix/share");
    EXPECT_EQ(Resolve({}, error), fs::path(LOOLINE_CONTENT_DIR).lexically_normal())
        << "a run from the build folder";
    EXPECT_TRUE(error.empty()) << error;
}

// The glyphs collected at build time cover only the shipped content.
TEST_F(ContentFolderTest, OnlyAFolderNobodyChoseIsTheShippedContent) {
    EXPECT_TRUE(ContentFolder::IsShipped({}));
    EXPECT_FALSE(ContentFolder::IsShipped(root_ / "other"));
    ::setenv(ContentFolder::kEnvironmentVariable, "", 1);
    EXPECT_TRUE(ContentFolder::IsShipped({})) << "an empty variable chooses nothing";
    ::setenv(ContentFolder::kEnvironmentVariable, (root_ / "other").c_str(), 1);
    // The argument is empty as in the first check, so the variable alone makes the difference.
    EXPECT_FALSE(ContentFolder::IsShipped({}));
}

TEST_F(ContentFolderTest, AWrongFolderIsRefusedNamingItAndWhatChoseIt) {
    struct Case {
        // Null in either of these two means that this way of choosing a folder is not used in the
        // case.
        const char* commandLine;
        const char* environment;
        const char* says;
    };
    const Case cases[] = {
        {"missing", nullptr, "missing (from --content-dir) cannot be used: it does not exist"},
        {"not_content", nullptr, "not_content (from --content-dir) cannot be used: it has no Level"},
        {nullptr, "not_content", "(from LOOLINE_CONTENT_DIR) cannot be used: it has no Level"},
        {"other/settings/app_settings.json", nullptr, "it is not a folder"},
    };
    for (const Case& c : cases) {
        if (c.environment) {
            ::setenv(ContentFolder::kEnvironmentVariable, (root_ / c.environment).c_str(), 1);
        }
        std::string error;
        // An empty path stands for no --content-dir, so the case with only an environment folder
        // reaches that choice.
        EXPECT_FALSE(Resolve(c.commandLine ? root_ / c.commandLine : fs::path(), error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        ::unsetenv(ContentFolder::kEnvironmentVariable);
    }
    // Only Level goes and prefix/share/looline stays. The folder is still found but is incomplete,
    // unlike the first test, where all of share is removed and the source tree takes over.
    fs::remove_all(root_ / "prefix/share/looline/Level");
    std::string error;
    EXPECT_FALSE(Resolve({}, error)) << "a broken install is an error, not a silent fall back";
    EXPECT_NE(error.find("(from the installed game)"), std::string::npos) << error;
}

}  // namespace
