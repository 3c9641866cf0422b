/*
 * Paints small pictures, has PictureTiles plan them, and checks both the plan and the pixels it
 * gives when drawn. The pixels go in strip by strip, and Finish then returns a clear colour, flat
 * fills and areas to copy. Drawn replays these on a new picture, which must equal the painted one
 * byte for byte, alpha included.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/internal/PictureTiles.h"

using namespace engine;

namespace {

using Rgba = PictureTiles::Rgba;
using Area = PictureTiles::Area;

constexpr Rgba kPale{240, 232, 216, 255};
constexpr Rgba kBlue{48, 80, 208, 255};

// A picture in one colour; paint it, then plan it in 4-pixel tiles.
struct Picture {
    int width;
    int height;
    std::vector<std::uint8_t> rgba;

    Picture(int w, int h, Rgba colour) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4) {
        Paint({0, 0, w, h}, colour);
    }
    // Does no clipping: the area has to lie inside the picture. Later paint replaces earlier
    // paint, alpha too, without blending.
    void Paint(Area area, Rgba colour) {
        for (int y = area.y; y < area.y + area.h; ++y) {
            for (int x = area.x; x < area.x + area.w; ++x) {
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = colour.a;
            }
        }
    }
    PictureTiles::Plan Plan() const {
        PictureTiles tiles(width, height, 4);
        for (int i = 0; i < tiles.Strips(); ++i) {
            const Area strip = tiles.Strip(i);
            // Each strip is passed as a pointer to its first row, with the byte length of a full
            // picture row to step down by. For a width of 10, the strip at y = 4 starts at byte
            // 160.
            tiles.Add(i, &rgba[static_cast<std::size_t>(strip.y) * width * 4], width * 4);
        }
        return tiles.Finish();
    }
};

// Each tile's pixels, as the plan draws them again.
std::vector<std::uint8_t> Drawn(const PictureTiles::Plan& plan, const Picture& picture) {
    // A plan may have no clear colour; the picture then starts from a default one.
    Picture out(picture.width, picture.height, plan.clear.value_or(Rgba{}));
    for (const PictureTiles::Fill& fill : plan.fills) {
        out.Paint(fill.area, fill.colour);
    }
    // Copies take their pixels from the painted picture, so a tile the plan wrongly left out keeps
    // the clear or fill colour and shows up as a difference.
    for (const Area& copy : plan.copies) {
        for (int y = copy.y; y < copy.y + copy.h; ++y) {
            const std::size_t from = (static_cast<std::size_t>(y) * picture.width + copy.x) * 4;
            std::copy_n(&picture.rgba[from], copy.w * 4, &out.rgba[from]);
        }
    }
    return out.rgba;
}

}  // namespace

// 10 x 9 pixels in 4-pixel tiles: three columns and rows, the last ones 2
// and 1 pixels. The clear takes the colour covering the most pixels; like
// tiles side by side, and then strips of the same span, are one rectangle.
TEST(PictureTiles, PlansEveryTileAsTheClearAFillOrACopyAndMergesLikeNeighbours) {
    struct Case {
        const char* what;
        // Painted in order over a pale picture, so a later entry covers an earlier one: the pale
        // pixel at (2, 6) is put back after blue has filled everything, and makes the tile at (0,
        // 4) a copy.
        std::vector<std::pair<Area, Rgba>> paint;
        PictureTiles::Plan plan;
    } cases[] = {
        {"all one colour", {}, {kPale, {}, {}}},
        {"one pixel off in the middle", {{{5, 5, 1, 1}, kBlue}}, {kPale, {}, {{4, 4, 4, 4}}}},
        {"a pixel off only in its alpha",
         {{{9, 8, 1, 1}, {240, 232, 216, 254}}},
         {kPale, {}, {{8, 8, 2, 1}}}},
        {"a blue band across the two upper strips, merged down them",
         {{{0, 0, 10, 8}, kBlue}},
         {kBlue, {{{0, 8, 10, 1}, kPale}}, {}}},
        {"a whole tile off only in its alpha",
         {{{4, 0, 4, 4}, {240, 232, 216, 254}}},
         {kPale, {{{4, 0, 4, 4}, {240, 232, 216, 254}}}, {}}},
        {"blue all over but one pixel: blue is cleared",
         {{{0, 0, 10, 9}, kBlue}, {{2, 6, 1, 1}, kPale}},
         {kBlue, {}, {{0, 4, 4, 4}}}},
        {"copies merged along a strip and down",
         {{{1, 1, 9, 1}, kBlue}, {{1, 5, 9, 1}, kBlue}},
         {kPale, {}, {{0, 0, 10, 8}}}},
        {"a second flat colour beside the clear and a detailed tile",
         {{{0, 0, 8, 4}, kBlue}, {{9, 0, 1, 1}, kBlue}},
         {kPale, {{{0, 0, 8, 4}, kBlue}}, {{8, 0, 2, 4}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture picture(10, 9, kPale);
        for (const auto& [area, colour] : c.paint) {
            picture.Paint(area, colour);
        }
        const PictureTiles::Plan plan = picture.Plan();
        EXPECT_EQ(plan, c.plan);
        // Comparing the plans fixes how tiles are merged; comparing the pixels shows that nothing
        // is lost by it.
        EXPECT_EQ(Drawn(plan, picture), picture.rgba);
    }
}

TEST(PictureTiles, AnEmptyPictureHasNothingToDraw) {
    PictureTiles tiles(0, 0);
    EXPECT_EQ(tiles.Strips(), 0);
    // Finish works with no strip added, and the plan then has no clear colour either.
    EXPECT_EQ(tiles.Finish(), PictureTiles::Plan{});
}
