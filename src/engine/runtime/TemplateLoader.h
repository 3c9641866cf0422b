#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/TemplateResult.h"

namespace engine {

class ComponentRegistry;
class Template;
class TemplateLibrary;

// Reads one template and every template it nests, validating all of it
// before anything is returned. One loader serves one top-level load; it
// never logs (callers decide where the refusal goes) and, without the
// cache, touches nothing shared, so worker threads may use their own.
class TemplateLoader {
public:
    // `library` resolves the keys of nested templates and template fields;
    // null refuses both. With `useCache` nested templates are taken from and
    // added to the library's cache (main thread only).
    TemplateLoader(const ComponentRegistry& registry, TemplateLibrary* library, bool useCache = false);

    TemplateResult LoadFile(const std::filesystem::path& file);
    TemplateResult LoadKey(std::string_view key);
    TemplateResult Parse(std::string_view text, std::string name, std::string source);

    // Used by the parser of each file.
    const ComponentRegistry& Registry() const { return registry_; }
    TemplateLibrary* Library() const { return library_; }
    // A nested template by key; the error names the nested file, or the cycle.
    TemplateResult LoadNested(std::string_view key);
    // Why a template field's key cannot be used, or "".
    std::string CheckTemplateKey(std::string_view key) const;
    // Why a template field's key cannot be used, or "": the key is checked and
    // its template loaded, so a key that leads back to a template being loaded
    // (a volcano firing volcanoes) is refused here, not spawned without end.
    // Other faults of the referenced template surface when it is first used.
    std::string CheckReferenced(std::string_view key);

private:
    struct Open {
        std::string file;   // normalised, to spot cycles
        std::string label;  // as the author wrote it
    };

    TemplateResult LoadPath(const std::filesystem::path& file, std::string name, std::string label);
    std::string CycleThrough(const std::string& file, std::string_view key);

    const ComponentRegistry& registry_;
    TemplateLibrary* library_;
    bool useCache_;
    bool foundCycle_ = false;  // some load of this one met a cycle
    std::vector<Open> open_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> loaded_;
};

}  // namespace engine
