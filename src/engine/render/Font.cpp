#include "engine/render/Font.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>

#include "engine/log/Log.h"

namespace engine {

namespace {

// TrueType, OpenType, Apple TrueType and font collection signatures.
bool LooksLikeFont(const char* data, std::size_t size) {
    if (size < 12) {
        return false;
    }
    static const char kTrueType[4] = {0, 1, 0, 0};
    return std::memcmp(data, kTrueType, 4) == 0 || std::memcmp(data, "OTTO", 4) == 0 ||
           std::memcmp(data, "true", 4) == 0 || std::memcmp(data, "ttcf", 4) == 0;
}

}  // namespace

Font::Font(std::string path, float bakePixels)
    : path_(std::move(path)), bakePixels_(bakePixels), atlas_(std::make_unique<ImFontAtlas>()) {
    // As tall as the glyphs need: rounded up to a power of two, the game's
    // atlas would be a third empty rows, kept here and by the renderer.
    atlas_->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
}

Font::~Font() = default;

void Font::AddText(std::string_view utf8) {
    if (IsBuilt()) {
        Log::Warning("Font: text registered after the glyphs were baked: \"" + std::string(utf8) + "\"");
    }
    registered_.append(utf8);
}

// The bytes go to the atlas, which frees them once the glyphs are baked:
// the Chinese font is several megabytes, needed only while baking.
Font::FileBytes Font::LoadFile() const {
    std::ifstream file(path_, std::ios::binary | std::ios::ate);
    if (!file) {
        Log::Error("Font file not found: " + path_ + " (using the built-in ASCII font)");
        return {};
    }
    const std::streamoff size = file.tellg();
    if (size <= 0 || size > std::numeric_limits<int>::max()) {
        Log::Error("Font file is not a TrueType font: " + path_ + " (using the built-in ASCII font)");
        return {};
    }
    FileBytes bytes{
        std::unique_ptr<char, FreeBytes>(static_cast<char*>(IM_ALLOC(static_cast<std::size_t>(size)))),
        static_cast<int>(size)};
    file.seekg(0);
    // One read of the whole file.
    if (!file.read(bytes.data.get(), size) || !LooksLikeFont(bytes.data.get(), bytes.size)) {
        Log::Error("Font file is not a TrueType font: " + path_ + " (using the built-in ASCII font)");
        return {};
    }
    return bytes;
}

void Font::FreeBytes::operator()(char* data) const {
    IM_FREE(data);
}

bool Font::Build() {
    atlas_->Clear();
    font_ = nullptr;
    FileBytes bytes = LoadFile();
    if (!bytes.data) {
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
    config.FontDataOwnedByAtlas = true;  // else the atlas keeps a copy of its own
    config.FontNo = 0;
    // One texel a pixel across: twice as many made the atlas, held as an
    // RGBA texture for the whole game, 1.4 MB bigger for text that looks
    // the same (glyphs land on whole pixels, edges differ by a shade).
    config.OversampleH = 1;
    config.OversampleV = 1;
    font_ =
        atlas_->AddFontFromMemoryTTF(bytes.data.release(), bytes.size, bakePixels_, &config, ranges_.data());
    if (font_ == nullptr || !atlas_->Build()) {
        Log::Error("Font could not be baked: " + path_ + " (using the built-in ASCII font)");
        BuildFallback();
        return false;
    }
    atlas_->ClearInputData();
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

// Never through ImGui's getter alone: without texels it bakes the atlas
// again, with its own default font.
const unsigned char* Font::Coverage(int& width, int& height) const {
    unsigned char* alpha = nullptr;
    width = 0;
    height = 0;
    if (HasPixels()) {
        atlas_->GetTexDataAsAlpha8(&alpha, &width, &height);
    }
    if (alpha == nullptr) {
        width = 0;
        height = 0;
    }
    return alpha;
}

void Font::AtlasSize(int& width, int& height) const {
    Coverage(width, height);
}

// Made from the one-byte coverage the atlas keeps, a band at a time, so no
// four-byte copy of the whole atlas is ever made.
void Font::AtlasRows(int first, int count, std::vector<std::uint8_t>& rgba) const {
    int width = 0;
    int height = 0;
    const unsigned char* alpha = Coverage(width, height);
    first = std::clamp(first, 0, height);
    count = std::clamp(count, 0, height - first);
    const std::size_t texels = static_cast<std::size_t>(width) * static_cast<std::size_t>(count);
    rgba.resize(texels * 4);
    const unsigned char* from = alpha ? alpha + static_cast<std::size_t>(first) * width : nullptr;
    for (std::size_t i = 0; from && i < texels; ++i) {
        rgba[i * 4 + 0] = 255;
        rgba[i * 4 + 1] = 255;
        rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = from[i];
    }
}

void Font::FreePixels() {
    atlas_->ClearTexData();
}

bool Font::HasPixels() const {
    return atlas_->TexPixelsAlpha8 != nullptr || atlas_->TexPixelsRGBA32 != nullptr;
}

void Font::SetTexture(TextureId id) {
    texture_ = id;
    atlas_->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id)));
}

}  // namespace engine
