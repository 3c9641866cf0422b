#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Where the game's content lives. In order: --content-dir, the
// LOOLINE_CONTENT_DIR environment variable, share/looline next to the
// installed executable (bin/../share/looline), and last the source tree
// the program was built from (runs from a build folder).
class ContentFolder {
public:
    static constexpr const char* kEnvironmentVariable = "LOOLINE_CONTENT_DIR";

    struct Choice {
        std::filesystem::path folder;
        std::string from;  // what chose it, for the error message
    };

    // The folder to use, or nothing with `error` naming the folder, what
    // chose it and what is wrong with it.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& commandLine,
                                                        const std::filesystem::path& executable,
                                                        const std::filesystem::path& builtFrom,
                                                        std::string& error);
    // Whether the folder chosen is the content this build ships (installed
    // or its source tree), not one a player or modder points at. Only the
    // shipped content's captions were collected when the game was built.
    static bool IsShipped(const std::filesystem::path& commandLine);
    // Why `folder` is not the game's content ("" when it is).
    static std::string Problem(const std::filesystem::path& folder);
    // This process's executable.
    static std::filesystem::path Executable();

private:
    static Choice Choose(const std::filesystem::path& commandLine, const std::filesystem::path& executable,
                         const std::filesystem::path& builtFrom);
};
