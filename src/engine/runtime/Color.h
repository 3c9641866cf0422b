/*
 * Holds a colour as four floats and makes one from a packed integer, hex text or a mix of two
 * others. The functions are constexpr, so colours can be built at compile time. Values are not
 * clamped, and equality compares the floats exactly.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Linear RGBA, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Alpha is mixed like the other channels. A `t` outside 0..1 runs past the ends: from 0 to 1
    // at 1.5 gives 1.5.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // 0xRRGGBB with full alpha.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
        // 0xFF8000 gives 1, 128 / 255 (about 0.502) and 0; bits above the lowest 24 are ignored.
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }
    // "#RRGGBB" or "#RRGGBBAA" (full alpha when it is left out), either case;
    // nullopt for any other text. Callers say what was wrong in their own terms.
    static constexpr std::optional<Color> FromHexText(std::string_view text) {
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
            return std::nullopt;
        }
        float channels[4] = {1, 1, 1, 1};
        // Digit pairs start at 1, 3, 5 and 7, and `i / 2` turns these into channels 0 to 3. Seven
        // characters fill only three, leaving alpha at 1.
        for (std::size_t i = 1; i + 1 < text.size(); i += 2) {
            const int high = HexDigit(text[i]);
            const int low = HexDigit(text[i + 1]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }

private:
    static constexpr int HexDigit(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        // No digit has a negative value, so the caller can tell failure by the sign.
        return -1;
    }
};

}  // namespace engine
