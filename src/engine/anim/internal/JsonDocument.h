#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/internal/JsonCursor.h"

namespace engine {

// An owned, parsed JSON text. Parse throws ContentError with the path on a
// syntax error, a number out of range or nesting deeper than JsonReader's limit.
class JsonDocument {
public:
    static JsonDocument Parse(std::string_view text);
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;

    JsonCursor Root() const;

private:
    JsonDocument();
    std::unique_ptr<nlohmann::json> value_;
};

}  // namespace engine
