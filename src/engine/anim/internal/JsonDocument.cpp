/*
 * Owns the parsed tree on the heap and hands out cursors into it. Moving a document moves only the
 * pointer, so cursors already taken stay valid as long as the new owner lives.
 */
#include "engine/anim/internal/JsonDocument.h"

#include <nlohmann/json.hpp>

#include "engine/anim/internal/ContentError.h"
#include "engine/json/JsonReader.h"

namespace engine {

JsonDocument::JsonDocument() : value_(std::make_unique<nlohmann::json>()) {}
// Defaulted here, where nlohmann::json is complete; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument JsonDocument::Parse(std::string_view text) {
    JsonDocument document;
    if (const JsonReader::Error error =
            JsonReader::Parse(text, *document.value_, JsonReader::PathStyle::Dotted)) {
        throw ContentError(error.path, error.reason);
    }
    return document;
}

JsonCursor JsonDocument::Root() const {
    return JsonCursor(*value_, "$");
}

}  // namespace engine
