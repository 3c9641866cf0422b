#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawCommand.h"
#include "engine/runtime/Vec2.h"

struct ImFont;
struct ImFontAtlas;

namespace engine {

// A glyph atlas baked once from a TrueType file with only the glyphs the
// game shows: printable ASCII plus every character of the texts registered
// with AddText before Build. A missing or unreadable file falls back to the
// built-in ASCII font, with an error in the log.
class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    explicit Font(std::string path = kDefaultPath, float bakePixels = 48.0f);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Registers the characters of a caption; call before Build.
    void AddText(std::string_view utf8);
    // Bakes the atlas. False when the file could not be used and the
    // built-in font was baked instead; the font is usable either way.
    bool Build();
    bool IsBuilt() const { return font_ != nullptr; }
    bool UsesFallback() const { return fallback_; }

    // Width of the widest line and height of all lines, for a line height
    // of `size` (any unit). Empty before Build.
    Vec2 Measure(std::string_view utf8, float size) const;
    float LineWidth(std::string_view line, float size) const;
    // True when every character of the text has its own glyph.
    bool HasGlyphsFor(std::string_view utf8) const;
    int GlyphCount() const;

    // The baked atlas as white RGBA texels, `count` rows from `first` (y
    // down), for the backend to upload a band at a time.
    void AtlasSize(int& width, int& height) const;
    void AtlasRows(int first, int count, std::vector<std::uint8_t>& rgba) const;
    // Once the renderer has its own copy for good, the baked texels are
    // only memory; text still measures and draws. AtlasSize is 0 x 0 after.
    void FreePixels();
    bool HasPixels() const;
    TextureId Texture() const { return texture_; }
    void SetTexture(TextureId id);

    // For the draw translator.
    ImFont* Native() const { return font_; }

private:
    struct FreeBytes {
        void operator()(char* data) const;
    };
    struct FileBytes {
        std::unique_ptr<char, FreeBytes> data;
        int size = 0;
    };
    FileBytes LoadFile() const;
    const unsigned char* Coverage(int& width, int& height) const;
    void BuildFallback();

    std::string path_;
    float bakePixels_;
    std::string registered_;
    std::vector<unsigned short> ranges_;  // must outlive the atlas build
    std::unique_ptr<ImFontAtlas> atlas_;
    ImFont* font_ = nullptr;
    bool fallback_ = false;
    TextureId texture_ = 0;
};

}  // namespace engine
