#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Thrown inside content loaders only, and caught by them: the JSON path of
// the offending value and what is wrong with it.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string path, const std::string& reason)
        : std::runtime_error(path + ": " + reason), path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace engine
