#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The places a document of docs/ names in the tree. A place is a code span
// `path:line`, written after the code span of what stands there:
// `LevelObj::Awake` at `src/level/LevelObj.cpp:41`. It is broken when the
// file is gone, the line is past its end, or the symbol's last name
// (`Awake`) is no longer on that line or within kSlack lines of it, so code
// that moved is caught as well as code that went. A code span that is a path
// alone (`src/level/GameFSM.h`) must name a file or folder that exists.
class DocReferences {
public:
    static constexpr int kSlack = 2;

    struct Counts {
        int places = 0;  // `path:line` spans
        int paths = 0;   // path-only spans
    };

    // One line per broken reference, naming the document's line, the
    // reference and what is wrong ("moved to line N" when the name is found
    // elsewhere in the file).
    static std::vector<std::string> Check(const std::filesystem::path& document,
                                          const std::filesystem::path& root, Counts* counts = nullptr);
    static std::vector<std::string> CheckText(std::string_view markdown, std::string_view documentName,
                                              const std::filesystem::path& root, Counts* counts = nullptr);
};
