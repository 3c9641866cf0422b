/*
 * Walks a parsed JSON tree through small cursors, each a pointer to one value plus the path that
 * led there. Find, At, Items and Members step down and extend the path, and the typed readers
 * convert the value reached. A failed check ends in Fail, which throws, so the lines after it can
 * rely on the checked type. Cursors own no JSON: the tree must outlive them and stay unchanged.
 */
#include "engine/anim/internal/JsonCursor.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/internal/ContentError.h"

namespace engine {

void JsonCursor::Fail(const std::string& reason) const {
    throw ContentError(path_, reason);
}

bool JsonCursor::IsNull() const {
    return value_->is_null();
}
bool JsonCursor::IsString() const {
    return value_->is_string();
}
bool JsonCursor::IsArray() const {
    return value_->is_array();
}
bool JsonCursor::IsObject() const {
    return value_->is_object();
}

void JsonCursor::RequireObject(std::initializer_list<std::string_view> allowed) const {
    if (!IsObject()) {
        Fail("expected an object");
    }
    for (const auto& [key, value] : value_->items()) {
        bool known = false;
        for (std::string_view name : allowed) {
            known = known || key == name;
        }
        if (!known) {
            // The cursor is built on the unknown member, so the error path ends in the offending
            // key rather than at the object around it.
            JsonCursor(value, path_ + "." + key).Fail("unknown field \"" + key + "\"");
        }
    }
}

// Only an absent key gives nullopt. A key present with null still gives a cursor, so NumberOr and
// its siblings fail on null instead of using the fallback.
std::optional<JsonCursor> JsonCursor::Find(const std::string& key) const {
    if (!IsObject()) {
        Fail("expected an object");
    }
    auto it = value_->find(key);
    if (it == value_->end()) {
        return std::nullopt;
    }
    return JsonCursor(*it, path_ + "." + key);
}

JsonCursor JsonCursor::At(const std::string& key) const {
    std::optional<JsonCursor> found = Find(key);
    if (!found) {
        Fail("missing field \"" + key + "\"");
    }
    return *found;
}

std::vector<JsonCursor> JsonCursor::Items() const {
    if (!IsArray()) {
        Fail("expected an array");
    }
    std::vector<JsonCursor> items;
    items.reserve(value_->size());
    for (size_t i = 0; i < value_->size(); ++i) {
        // Item 2 of "$.bones" gets the path "$.bones[2]".
        items.emplace_back((*value_)[i], path_ + "[" + std::to_string(i) + "]");
    }
    return items;
}

std::vector<std::pair<std::string, JsonCursor>> JsonCursor::Members() const {
    if (!IsObject()) {
        Fail("expected an object");
    }
    std::vector<std::pair<std::string, JsonCursor>> members;
    // nlohmann::json keeps object keys sorted, so members come in key order, not in the order of
    // the text.
    for (const auto& [key, value] : value_->items()) {
        members.emplace_back(key, JsonCursor(value, path_ + "." + key));
    }
    return members;
}

float JsonCursor::Number() const {
    if (!value_->is_number()) {
        Fail("expected a number");
    }
    double number = value_->get<double>();
    // Checked as a double, before narrowing to float; exactly 1e9 and -1e9 still pass.
    if (!std::isfinite(number) || std::fabs(number) > 1e9) {
        Fail("number out of range");
    }
    return static_cast<float>(number);
}

std::string JsonCursor::String() const {
    if (!IsString()) {
        Fail("expected a text");
    }
    return value_->get<std::string>();
}

bool JsonCursor::Bool() const {
    if (!value_->is_boolean()) {
        Fail("expected true or false");
    }
    return value_->get<bool>();
}

Vec2 JsonCursor::Point() const {
    if (!IsArray() || value_->size() != 2) {
        Fail("expected a point [x, y]");
    }
    // Going through Items gives each coordinate its own path, so a bad y is reported at "[1]".
    std::vector<JsonCursor> xy = Items();
    return {xy[0].Number(), xy[1].Number()};
}

Color JsonCursor::ColorValue() const {
    // A value that is not a string becomes nullopt too, so a wrong type and a malformed text share
    // one message.
    const std::optional<Color> color = IsString() ? Color::FromHexText(String()) : std::nullopt;
    if (!color) {
        Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    return *color;
}

float JsonCursor::NumberOr(const std::string& key, float fallback) const {
    std::optional<JsonCursor> found = Find(key);
    return found ? found->Number() : fallback;
}

std::string JsonCursor::StringOr(const std::string& key, std::string fallback) const {
    std::optional<JsonCursor> found = Find(key);
    return found ? found->String() : std::move(fallback);
}

bool JsonCursor::BoolOr(const std::string& key, bool fallback) const {
    std::optional<JsonCursor> found = Find(key);
    return found ? found->Bool() : fallback;
}

}  // namespace engine
