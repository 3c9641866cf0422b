/*
 * Builds one long string from a fixed list, the ad presenter's captions and the JSON files under
 * five content folders. Each file is parsed, then walked recursively, and its strings are appended
 * to the same output. Nothing is separated or deduplicated, so the result is a pool of characters
 * and not readable text.
 */
#include "CaptionScanner.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "KorbaltFoundation/adnetwork/WindowedAdPresenter.h"
#include "engine/json/JsonReader.h"
#include "engine/log/Log.h"

namespace {

// Captions composed in code rather than written in a template.
constexpr const char* kCodeCaptions = "关卡 使用中选免费通过第7关\n解锁此模式/0123456789:迷宫第轮";

// Bytes of a non-ASCII UTF-8 character are all 0x80 or above. They are read as unsigned because
// 0xE5 in a signed char is negative and would fail the test.
bool HasNonAscii(const std::string& text) {
    for (unsigned char c : text) {
        if (c >= 0x80)
            return true;
    }
    return false;
}

// A string that qualifies is added whole, ASCII included. Object values are visited, but not their
// keys.
void CollectStrings(const nlohmann::json& node, std::string& out) {
    if (node.is_string()) {
        const auto& text = node.get_ref<const std::string&>();
        if (HasNonAscii(text))
            out += text;
    } else if (node.is_structured()) {
        for (const auto& child : node) CollectStrings(child, out);
    }
}

void ScanFolder(const std::filesystem::path& folder, std::string& out) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        // The reader bounds the nesting, so the walk below cannot run out of stack.
        nlohmann::json json;
        // A file that does not parse costs only its own texts; the scan goes on.
        if (const engine::JsonReader::Error error = engine::JsonReader::Parse(text.str(), json)) {
            engine::Log::Warning("Captions: " + entry.path().string() + ": " + error.Text() +
                                 "; its texts are not baked");
            continue;
        }
        CollectStrings(json, out);
    }
}

}  // namespace

std::string CaptionScanner::Collect(const std::filesystem::path& contentDir) {
    std::string texts = kCodeCaptions;
    texts += KorbaltFoundation::Ads::WindowedAdPresenter::Captions();
    for (const char* folder : {"UI", "Scenes", "catalogs", "Level", "Icon"}) {
        ScanFolder(contentDir / folder, texts);
    }
    return texts;
}
