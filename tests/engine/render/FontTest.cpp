/*
 * Bakes fonts from registered captions and checks glyph coverage, measured sizes and the fallback
 * for an unusable font file. Captions go in through AddText before Build, and coverage and size
 * are asked for after it. The sizes are checked as ranges and ratios, not as exact font metrics.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/render/Font.h"

using namespace engine;

TEST(Font, BakesAsciiAndTheRegisteredCaptionsOnly) {
    Font font;
    font.AddText("关卡 ");
    // 关 is already registered and 7 is ASCII, so this call adds eight new Chinese characters to
    // the first call's two.
    font.AddText("通过第7关\n解锁此模式");
    ASSERT_TRUE(font.Build());
    EXPECT_FALSE(font.UsesFallback());
    EXPECT_TRUE(font.HasGlyphsFor("Level 12: ok!"));
    EXPECT_TRUE(font.HasGlyphsFor("关卡 7"));
    EXPECT_TRUE(font.HasGlyphsFor("解锁此模式"));
    EXPECT_FALSE(font.HasGlyphsFor("使用中")) << "not registered, so not baked";
    // 95 printable ASCII glyphs plus the ten distinct Chinese characters.
    EXPECT_GE(font.GlyphCount(), 95 + 10);
    EXPECT_LT(font.GlyphCount(), 95 + 10 + 5);
}

TEST(Font, MeasuresAsciiAndChineseCaptionsAndLines) {
    Font font;
    font.AddText("关卡 使用中");
    ASSERT_TRUE(font.Build());
    Vec2 ascii = font.Measure("Level 7", 40.0f);
    Vec2 chinese = font.Measure("使用中", 40.0f);
    EXPECT_GT(ascii.x, 40.0f);
    EXPECT_NEAR(ascii.y, 40.0f, 0.5f);
    // Chinese glyphs are full width: close to one line height each.
    EXPECT_GT(chinese.x, 3 * 0.7f * 40.0f);
    // Three glyphs at size 40 must come out between 84 and 132 wide.
    EXPECT_LT(chinese.x, 3 * 1.1f * 40.0f);
    EXPECT_NEAR(font.Measure("使用中", 80.0f).x, chinese.x * 2.0f, 1.0f);
    Vec2 two = font.Measure("关卡\nLevel 7", 40.0f);
    EXPECT_NEAR(two.y, 80.0f, 0.5f);
    // Height adds up over the lines, while width is that of the widest one, here the ASCII line.
    EXPECT_NEAR(two.x, ascii.x, 0.5f);
}

TEST(Font, MissingOrBrokenFontFallsBackToBuiltInAscii) {
    std::string broken = (std::filesystem::temp_directory_path() /
                          ("looline_broken_font_" + std::to_string(::getpid()) + ".ttf"))
                             .string();
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Build reads it.
    std::ofstream(broken) << "this is not a font at all";
    struct Case {
        std::string path;
        const char* message;
    } cases[] = {{"/nonexistent/font.ttc", "Font file not found: /nonexistent/font.ttc"},
                 {broken, "Font file is not a TrueType font: "}};
    for (const Case& c : cases) {
        // A capture for each case keeps the first case's error from satisfying the second.
        LogCapture log;
        Font font(c.path);
        font.AddText("关卡");
        EXPECT_FALSE(font.Build());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.path;
        // Build reports failure, yet the font is left usable with the built-in ASCII glyphs.
        EXPECT_TRUE(font.IsBuilt());
        EXPECT_TRUE(font.UsesFallback());
        EXPECT_TRUE(font.HasGlyphsFor("Level 7"));
        EXPECT_FALSE(font.HasGlyphsFor("关卡"));
        EXPECT_GT(font.Measure("Level 7", 20.0f).x, 0.0f);
    }
    std::filesystem::remove(broken);
}
