#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The one way content, settings and saves turn JSON text into a value. It
// never throws and never recurses: a syntax error, a number the reader cannot
// hold (1e400) and a document nested deeper than kMaxDepth are all refused
// with the JSON path where they occur and a short reason, so a loader only
// has to add its file name.
class JsonReader {
public:
    // No shipped file comes near it; a tree this deep is a mistake, and would
    // strain the stack of every reader that walks it.
    static constexpr int kMaxDepth = 64;

    // How a path is written: "/root/children/0" or "$.bones[2]".
    enum class PathStyle { Pointer, Dotted };

    struct Error {
        std::string path;    // where the fault is, in the chosen style
        std::string reason;  // empty when the text was read
        explicit operator bool() const { return !reason.empty(); }
        std::string Text() const { return path + ": " + reason; }
    };

    // Parses `text` into `out`; on failure `out` is null and the error says why.
    static Error Parse(std::string_view text, nlohmann::json& out, PathStyle style = PathStyle::Pointer);
};

}  // namespace engine
