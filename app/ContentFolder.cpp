/*
 * Picks one content folder from an ordered list of sources, then checks that it holds the expected
 * parts. Resolve ties the two together: Choose names the folder and its source, Problem judges it,
 * and a failure becomes a message that quotes both. A bad choice is reported and never replaced by
 * the next source.
 */
#include "ContentFolder.h"

#include <cstdlib>

namespace {

// What every content folder holds; one missing means the wrong folder.
constexpr const char* kRequired[] = {
    "Level", "UI", "Scenes", "sprites", "skeletons", "catalogs", "settings/app_settings.json"};

}  // namespace

ContentFolder::Choice ContentFolder::Choose(const std::filesystem::path& commandLine,
                                            const std::filesystem::path& executable,
                                            const std::filesystem::path& builtFrom) {
    if (!commandLine.empty()) {
        return {commandLine, "--content-dir"};
    }
    // A variable that is set but empty counts as not set. IsShipped repeats this test and must
    // stay in step with it.
    if (const char* env = std::getenv(kEnvironmentVariable); env != nullptr && *env != '\0') {
        return {env, kEnvironmentVariable};
    }
    if (!executable.empty()) {
        // Two steps up from the program: /usr/bin/looline gives /usr/share/looline. A build folder
        // normally has no such neighbour, so the choice falls through to the source tree.
        const std::filesystem::path installed = executable.parent_path().parent_path() / "share" / "looline";
        std::error_code ignored;
        if (std::filesystem::is_directory(installed, ignored)) {
            return {installed, "the installed game"};
        }
    }
    return {builtFrom, "the source tree it was built from"};
}

bool ContentFolder::IsShipped(const std::filesystem::path& commandLine) {
    const char* env = std::getenv(kEnvironmentVariable);
    return commandLine.empty() && (env == nullptr || *env == '\0');
}

std::string ContentFolder::Problem(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) {
        return "it does not exist";
    }
    if (!std::filesystem::is_directory(folder, error)) {
        return "it is not a folder";
    }
    // Looks only for presence and stops at the first missing part, in list order; the contents are
    // not read.
    for (const char* part : kRequired) {
        if (!std::filesystem::exists(folder / part, error)) {
            return std::string("it has no ") + part + ", so it is not Looline's content";
        }
    }
    return {};
}

std::optional<std::filesystem::path> ContentFolder::Resolve(const std::filesystem::path& commandLine,
                                                            const std::filesystem::path& executable,
                                                            const std::filesystem::path& builtFrom,
                                                            std::string& error) {
    const Choice choice = Choose(commandLine, executable, builtFrom);
    if (std::string problem = Problem(choice.folder); !problem.empty()) {
        error = "Content folder " + choice.folder.string() + " (from " + choice.from +
                ") cannot be used: " + problem + ". Pass --content-dir or set " + kEnvironmentVariable +
                " to the game's content folder.";
        return std::nullopt;
    }
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(choice.folder, ignored);
    // absolute() gives an empty path on failure, and the folder is then used as chosen.
    // Normalizing works on the text alone, so "/a/b/../c" becomes "/a/c" without following links.
    return absolute.empty() ? choice.folder : absolute.lexically_normal();
}

std::filesystem::path ContentFolder::Executable() {
    std::error_code error;
    // Linux keeps a link to the running program here. If it cannot be read, the empty path makes
    // Choose skip the installed folder.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}
