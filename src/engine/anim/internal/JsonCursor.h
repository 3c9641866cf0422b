#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/runtime/Color.h"
#include "engine/runtime/Vec2.h"

namespace engine {

// A read-only view of one JSON value that knows its path ("$.bones[2].x"),
// so every refusal names the place. Failures throw ContentError. Keeps the
// JSON library out of the loaders' headers.
class JsonCursor {
public:
    JsonCursor(const nlohmann::json& value, std::string path) : value_(&value), path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    [[noreturn]] void Fail(const std::string& reason) const;

    bool IsNull() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    // Requires an object whose keys are all among `allowed` (catches typos).
    void RequireObject(std::initializer_list<std::string_view> allowed) const;
    std::optional<JsonCursor> Find(const std::string& key) const;
    // Fails when the key is missing.
    JsonCursor At(const std::string& key) const;
    std::vector<JsonCursor> Items() const;                            // requires an array
    std::vector<std::pair<std::string, JsonCursor>> Members() const;  // requires an object

    float Number() const;  // finite
    std::string String() const;
    bool Bool() const;
    Vec2 Point() const;        // [x, y]
    Color ColorValue() const;  // "#RRGGBB" or "#RRGGBBAA"

    float NumberOr(const std::string& key, float fallback) const;
    std::string StringOr(const std::string& key, std::string fallback) const;
    bool BoolOr(const std::string& key, bool fallback) const;

private:
    const nlohmann::json* value_;
    std::string path_;
};

}  // namespace engine
