#pragma once

#include <memory>
#include <string>

namespace engine {

// The outcome of loading one content file: the data, or a refusal whose
// text names the file, the JSON path and the reason
// ("content/skeletons/men.json: $.bones[2].parent: unknown bone \"hip\"").
template <typename T>
struct ContentLoadResult {
    std::shared_ptr<const T> data;
    std::string error;

    bool Ok() const { return data != nullptr; }
};

}  // namespace engine
