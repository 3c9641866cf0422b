#pragma once

#include <memory>
#include <string>

namespace engine {

class Template;

// A loaded template, or why it was refused: "<file>: <JSON path>: <reason>".
struct TemplateResult {
    std::shared_ptr<const Template> value;
    std::string error;

    explicit operator bool() const { return value != nullptr; }
};

}  // namespace engine
