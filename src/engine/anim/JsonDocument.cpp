/*
 * Parses JSON text with nlohmann::json and hands out a cursor at the root, reporting syntax errors
 * as ContentError.
 */
#include "engine/anim/JsonDocument.h"

#include <nlohmann/json.hpp>

#include "engine/anim/ContentError.h"

namespace engine {

JsonDocument::JsonDocument() : value_(std::make_unique<nlohmann::json>()) {}
// Destroying the held value needs the complete json type, which is included here.
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument JsonDocument::Parse(std::string_view text) {
    JsonDocument document;
    try {
        *document.value_ = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        // Text that does not parse has no inner path yet, so the error is placed at the root, "$".
        throw ContentError("$", std::string("not valid JSON (") + error.what() + ")");
    }
    return document;
}

JsonCursor JsonDocument::Root() const { return JsonCursor(*value_, "$"); }

}  // namespace engine
