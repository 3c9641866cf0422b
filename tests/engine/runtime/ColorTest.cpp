/*
 * Feeds colour texts to the hex reader and compares the result with the expected colour, or with
 * nothing where the text must be refused. A # followed by six or eight digits is accepted in
 * either letter case, and six digits mean full opacity.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/runtime/Color.h"

using engine::Color;

namespace {

// Sprites, skeletons and template fields all read their colours here.
struct HexCase {
    const char* text;
    // Empty means that the text must be refused.
    std::optional<Color> color;
};

class ColorFromHexText : public ::testing::TestWithParam<HexCase> {};

TEST_P(ColorFromHexText, ReadsTheTwoFormsAndRefusesAnyOther) {
    const std::optional<Color> read = Color::FromHexText(GetParam().text);
    // Stops here on a mismatch, because the comparisons below dereference the expected colour
    // whenever the text was read.
    ASSERT_EQ(read.has_value(), GetParam().color.has_value());
    if (read) {
        EXPECT_NEAR(read->r, GetParam().color->r, 1e-6f);
        EXPECT_NEAR(read->g, GetParam().color->g, 1e-6f);
        EXPECT_NEAR(read->b, GetParam().color->b, 1e-6f);
        EXPECT_NEAR(read->a, GetParam().color->a, 1e-6f);
    }
}

// The refused texts include lengths of 3, 7 and 10 digits, a missing #, a letter beyond F and a
// space among the digits.
INSTANTIATE_TEST_SUITE_P(Texts, ColorFromHexText,
                         ::testing::Values(HexCase{"#FF8000", Color{1.0f, 128 / 255.0f, 0.0f, 1.0f}},
                                           HexCase{"#ff800040", Color{1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f}},
                                           HexCase{"#00000000", Color::Clear()}, HexCase{"", std::nullopt},
                                           HexCase{"#FFF", std::nullopt}, HexCase{"FF8000", std::nullopt},
                                           HexCase{"#FF80000", std::nullopt},
                                           HexCase{"#GG0000", std::nullopt}, HexCase{"#FF80 0", std::nullopt},
                                           HexCase{"#FF8000FF00", std::nullopt}));

}  // namespace
