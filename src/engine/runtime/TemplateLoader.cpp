/*
 * Turns template text into a shared Template, from a file path, a library key or a string in
 * memory. Both file routes go through LoadPath, which reads the file and hands it to Parse. The
 * parser receives this loader, so a nested key comes back in through LoadNested while the outer
 * file is still on the open_ stack; that stack is what exposes cycles. loaded_ keeps the nested
 * templates already built, and a failure travels back as the error text of the result.
 */
#include "engine/runtime/TemplateLoader.h"

#include <fstream>
#include <sstream>

#include "engine/runtime/Template.h"
#include "engine/runtime/TemplateLibrary.h"
#include "engine/runtime/internal/TemplateParser.h"

namespace engine {
namespace {

// CycleThrough compares these strings, so two spellings of one file must come out equal. If the
// file system cannot resolve the path, the purely textual form is used: a/../b becomes b.
std::string Normalised(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::weakly_canonical(file, error);
    return (error ? file.lexically_normal() : full).string();
}

// An empty file counts as read and gives empty text: inserting nothing sets the fail bit on
// buffer, while only the input stream is tested.
bool ReadFile(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = std::move(buffer).str();
    return !in.bad();
}

}  // namespace

// Caching needs a library, so code that finds useCache_ set may use library_ without a null test.
TemplateLoader::TemplateLoader(const ComponentRegistry& registry, TemplateLibrary* library, bool useCache)
    : registry_(registry), library_(library), useCache_(useCache && library) {}

TemplateResult TemplateLoader::LoadFile(const std::filesystem::path& file) {
    return LoadPath(file, file.stem().string(), file.string());
}

TemplateResult TemplateLoader::LoadKey(std::string_view key) {
    if (!library_) {
        return {nullptr,
                TemplateLibrary::Quoted(key) + ": templates are loaded by key through a template library"};
    }
    std::string reason;
    auto file = library_->PathOf(key, &reason);
    if (!file) {
        return {nullptr, reason};
    }
    // A hit skips both the read and CheckContent; what this function adopts below has already
    // passed that check.
    if (useCache_) {
        if (auto cached = library_->Cached(key)) {
            return {cached, {}};
        }
    }
    TemplateResult result = LoadPath(*file, file->stem().string(), std::string(key));
    if (result) {
        if (std::string refused = library_->CheckContent(key, *result.value); !refused.empty()) {
            return {nullptr, refused};
        }
    }
    if (result && useCache_) {
        library_->Adopt(std::string(key), result.value);
    }
    return result;
}

TemplateResult TemplateLoader::LoadNested(std::string_view key) {
    // Only successful loads are kept here, so a key that failed is tried again.
    if (auto it = loaded_.find(key); it != loaded_.end()) {
        return {it->second, {}};
    }
    if (!library_) {
        return {nullptr, "nested template " + TemplateLibrary::Quoted(key) +
                             " needs a template library (load by key)"};
    }
    std::string reason;
    auto file = library_->PathOf(key, &reason);
    if (!file) {
        return {nullptr, "nested template " + TemplateLibrary::Quoted(key) + ": " + reason};
    }
    // Must come before LoadKey: if A nests B and B nests A, reading A again would recurse without
    // end.
    if (std::string cycle = CycleThrough(Normalised(*file), key); !cycle.empty()) {
        return {nullptr, cycle};
    }
    TemplateResult result = LoadKey(key);
    if (result) {
        loaded_.emplace(std::string(key), result.value);
    }
    return result;
}

std::string TemplateLoader::CycleThrough(const std::string& file, std::string_view key) {
    // With a, b and c open and b requested again, the match is at index 1 and the text reads
    // "nesting cycle: b -> c -> b".
    for (std::size_t i = 0; i < open_.size(); ++i) {
        if (open_[i].file != file) {
            continue;
        }
        std::string chain;
        for (std::size_t j = i; j < open_.size(); ++j) {
            chain += open_[j].label + " -> ";
        }
        // The flag outlives this call, so CheckReferenced can tell a cycle from other faults even
        // when it was met several files deeper.
        foundCycle_ = true;
        return "nesting cycle: " + chain + std::string(key);
    }
    return {};
}

std::string TemplateLoader::CheckTemplateKey(std::string_view key) const {
    if (!library_) {
        return "template key " + TemplateLibrary::Quoted(key) + " needs a template library (load by key)";
    }
    std::string reason;
    auto file = library_->PathOf(key, &reason);
    if (!file) {
        return "template key " + TemplateLibrary::Quoted(key) + ": " + reason;
    }
    std::error_code error;
    // The error_code overload makes a file system failure count as "no template" instead of
    // throwing.
    if (!std::filesystem::is_regular_file(*file, error)) {
        return "no template " + TemplateLibrary::Quoted(key) + " (" + file->string() + ")";
    }
    return {};
}

std::string TemplateLoader::CheckReferenced(std::string_view key) {
    if (std::string error = CheckTemplateKey(key); !error.empty()) {
        return error;
    }
    // Any other fault of the referenced template is reported when it is first
    // used, as before: a template may hold keys it never spawns.
    TemplateResult referenced = LoadNested(key);
    return referenced || !foundCycle_
               ? std::string()
               : "template key " + TemplateLibrary::Quoted(key) + ": " + referenced.error;
}

TemplateResult TemplateLoader::LoadPath(const std::filesystem::path& file, std::string name,
                                        std::string label) {
    std::string text;
    if (!ReadFile(file, text)) {
        return {nullptr, file.string() + ": cannot be read (missing file or no access)"};
    }
    // Pushed only after a successful read and popped right after parsing, so open_ holds just the
    // files being parsed now, outermost first.
    open_.push_back({Normalised(file), std::move(label)});
    TemplateResult result = Parse(text, std::move(name), file.string());
    open_.pop_back();
    return result;
}

TemplateResult TemplateLoader::Parse(std::string_view text, std::string name, std::string source) {
    TemplateParser parser(*this, source);
    if (!parser.Parse(text)) {
        return {nullptr, parser.Error()};
    }
    return {
        std::make_shared<const Template>(std::move(name), std::move(source), parser.TakeNodes(), library_),
        {}};
}

}  // namespace engine
