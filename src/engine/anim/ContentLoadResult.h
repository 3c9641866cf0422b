#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace engine {

// The outcome of loading one content file: the data, or a refusal whose
// text names the file, the JSON path and the reason
// ("content/skeletons/men.json: $.bones[2].parent: unknown bone \"hip\"").
template <typename T>
struct ContentLoadResult {
    std::shared_ptr<const T> data;
    std::string error;

    bool Ok() const { return data != nullptr; }

    // `source` refused for `reason`, logged as "<kind> refused: <source>: <reason>".
    static ContentLoadResult Refusal(std::string_view kind, const std::string& source,
                                     std::string_view reason) {
        ContentLoadResult result;
        result.error = source + ": " + std::string(reason);
        Log::Error(std::string(kind) + " refused: " + result.error);
        return result;
    }
};

}  // namespace engine
