/*
 * Maps keys to JSON files under a root folder and keeps loaded templates in a map by key. PathOf
 * builds a path only for a key that CheckKey accepts, and Contains relies on PathOf for that. Both
 * load calls hand the key to a TemplateLoader that is given this library; they differ in its last
 * argument and in whether a refusal is logged.
 */
#include "engine/runtime/TemplateLibrary.h"

#include "engine/log/Log.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/TemplateLoader.h"

namespace engine {

TemplateLibrary::TemplateLibrary(std::filesystem::path root, const ComponentRegistry& registry)
    : root_(std::move(root)), registry_(registry) {}

std::string TemplateLibrary::CheckKey(std::string_view key) {
    if (key.empty()) {
        return "empty key";
    }
    if (key.front() == '/' || key.back() == '/') {
        return "a key is a relative path with no leading or trailing '/'";
    }
    for (char c : key) {
        // Without the cast, bytes above 0x7F would be negative where char is signed, and UTF-8
        // keys would be refused as control characters.
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) {
            return "a key may not hold backslashes, ':', NUL or control characters";
        }
    }
    // This matches two dots anywhere, so "a..b" is refused too.
    if (key.find("..") != std::string_view::npos) {
        return "a key may not hold \"..\"";
    }
    if (key.find("//") != std::string_view::npos) {
        return "a key may not hold empty segments";
    }
    return {};
}

std::string TemplateLibrary::Quoted(std::string_view key) {
    static const char* kHex = "0123456789abcdef";
    std::string quoted = "\"";
    for (char c : key) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || c == '"') {
            // A tab (9) becomes \x09: the high four bits pick 0, the low four pick 9.
            quoted += byte < 0x20 ? std::string{'\\', 'x', kHex[byte >> 4], kHex[byte & 15]} : "\\\"";
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::optional<std::filesystem::path> TemplateLibrary::PathOf(std::string_view key,
                                                             std::string* reason) const {
    std::string problem = CheckKey(key);
    if (!problem.empty()) {
        if (reason)
            *reason = "refused key: " + problem;
        return std::nullopt;
    }
    // Appending keeps dots in the key: "a.b" gives "a.b.json", where replace_extension would give
    // "a.json".
    return root_ / (std::string(key) + ".json");
}

bool TemplateLibrary::Contains(std::string_view key) const {
    auto file = PathOf(key);
    // With an error code, a failed file query gives false instead of throwing.
    std::error_code error;
    return file && std::filesystem::is_regular_file(*file, error);
}

TemplateResult TemplateLibrary::Load(std::string_view key) {
    TemplateResult result = TemplateLoader(registry_, this, true).LoadKey(key);
    if (!result) {
        Log::Error("Templates: cannot load " + Quoted(key) + ": " + result.error);
    }
    return result;
}

TemplateResult TemplateLibrary::LoadUncached(std::string_view key) {
    return TemplateLoader(registry_, this, false).LoadKey(key);
}

std::shared_ptr<const Template> TemplateLibrary::Cached(std::string_view key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : it->second;
}

void TemplateLibrary::Adopt(std::string key, std::shared_ptr<const Template> loaded) {
    cache_.try_emplace(std::move(key), std::move(loaded));
}

void TemplateLibrary::Unload(std::string_view key) {
    // std::less<> lets find take the string_view as it is, and erasing by iterator avoids building
    // a std::string for the key.
    if (auto it = cache_.find(key); it != cache_.end()) {
        cache_.erase(it);
    }
}

}  // namespace engine
