#include "engine/render/Font.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>
#include <fstream>

#include "engine/log/Log.h"

namespace engine {

namespace {

// TrueType, OpenType, Apple TrueType and font collection signatures.
bool LooksLikeFont(const std::vector<char>& data) {
    if (data.size() < 12) {
        return false;
    }
    const char* d = data.data();
    static const char kTrueType[4] = {0, 1, 0, 0};
    return std::memcmp(d, kTrueType, 4) == 0 || std::memcmp(d, "OTTO", 4) == 0 ||
           std::memcmp(d, "true", 4) == 0 || std::memcmp(d, "ttcf", 4) == 0;
}

}  // namespace

Font::Font(std::string path, float bakePixels)
    : path_(std::move(path)), bakePixels_(bakePixels), atlas_(std::make_unique<ImFontAtlas>()) {}

Font::~Font() = default;

void Font::AddText(std::string_view utf8) {
    if (IsBuilt()) {
        Log::Warning("Font: text registered after the glyphs were baked: \"" + std::string(utf8) + "\"");
    }
    registered_.append(utf8);
}

bool Font::LoadFile() {
    // One read of the whole file: the Chinese font is several megabytes.
    std::ifstream file(path_, std::ios::binary | std::ios::ate);
    if (!file) {
        Log::Error("Font file not found: " + path_ + " (using the built-in ASCII font)");
        return false;
    }
    const std::streamoff size = file.tellg();
    fileData_.resize(size > 0 ? static_cast<size_t>(size) : 0);
    file.seekg(0);
    if (size <= 0 || !file.read(fileData_.data(), size)) {
        fileData_.clear();
    }
    if (!LooksLikeFont(fileData_)) {
        Log::Error("Font file is not a TrueType font: " + path_ + " (using the built-in ASCII font)");
        return false;
    }
    return true;
}

bool Font::Build() {
    atlas_->Clear();
    font_ = nullptr;
    if (!LoadFile()) {
        BuildFallback();
        return false;
    }
    ImFontGlyphRangesBuilder builder;
    static const ImWchar kAscii[] = {0x20, 0x7e, 0};
    builder.AddRanges(kAscii);
    builder.AddText(registered_.data(), registered_.data() + registered_.size());
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    ranges_.assign(ranges.begin(), ranges.end());

    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    config.FontNo = 0;
    config.OversampleH = 2;
    config.OversampleV = 1;
    font_ = atlas_->AddFontFromMemoryTTF(fileData_.data(), static_cast<int>(fileData_.size()), bakePixels_,
                                         &config, ranges_.data());
    if (font_ == nullptr || !atlas_->Build()) {
        Log::Error("Font could not be baked: " + path_ + " (using the built-in ASCII font)");
        BuildFallback();
        return false;
    }
    fallback_ = false;
    return true;
}

void Font::BuildFallback() {
    atlas_->Clear();
    font_ = atlas_->AddFontDefault();
    atlas_->Build();
    fallback_ = true;
}

Vec2 Font::Measure(std::string_view utf8, float size) const {
    if (!font_ || utf8.empty()) {
        return {};
    }
    ImVec2 s = font_->CalcTextSizeA(size, 1e30f, 0.0f, utf8.data(), utf8.data() + utf8.size());
    return {s.x, s.y};
}

float Font::LineWidth(std::string_view line, float size) const {
    return Measure(line, size).x;
}

bool Font::HasGlyphsFor(std::string_view utf8) const {
    if (!font_) {
        return false;
    }
    const char* p = utf8.data();
    const char* end = p + utf8.size();
    while (p < end) {
        unsigned int c = 0;
        p += ImTextCharFromUtf8(&c, p, end);
        if (c != '\n' && font_->FindGlyphNoFallback(static_cast<ImWchar>(c)) == nullptr) {
            return false;
        }
    }
    return true;
}

int Font::GlyphCount() const {
    return font_ ? font_->Glyphs.Size : 0;
}

Image Font::AtlasPixels() const {
    Image image;
    unsigned char* pixels = nullptr;
    atlas_->GetTexDataAsRGBA32(&pixels, &image.width, &image.height);
    if (pixels) {
        image.rgba.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
    }
    return image;
}

void Font::SetTexture(TextureId id) {
    texture_ = id;
    atlas_->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id)));
}

}  // namespace engine
