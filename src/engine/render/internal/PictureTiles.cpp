/*
 * Reduces a picture to one small record per tile as its strips are added, then turns the records
 * into a clear colour, fills and copies. Strips may come in any order, but all must be in before
 * the plan is made, because a tile never added counts as one to copy. The clear has to be drawn
 * first: tiles of its colour appear in neither list.
 */
#include "engine/render/internal/PictureTiles.h"

#include <cstring>
#include <map>
#include <utility>

namespace engine {

// Counts are rounded up so that a partial tile at the edge gets a cell: a width of 540 with
// 16-pixel tiles gives 555 / 16 = 34 columns. A size of zero or less gives no cells, and so an
// empty plan.
PictureTiles::PictureTiles(int width, int height, int tile)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      tile_(tile > 0 ? tile : kTile),
      columns_((width_ + tile_ - 1) / tile_),
      rows_((height_ + tile_ - 1) / tile_),
      cells_(static_cast<std::size_t>(columns_) * rows_) {}

int PictureTiles::Span(int index, int count, int size) const {
    // The last tile takes what remains: for 540 pixels in 34 columns, 540 - 33 * 16 = 12.
    return index + 1 < count ? tile_ : size - index * tile_;
}

PictureTiles::Area PictureTiles::Strip(int strip) const {
    return {0, strip * tile_, width_, Span(strip, rows_, height_)};
}

void PictureTiles::Add(int strip, const std::uint8_t* pixels, int pitch) {
    if (strip < 0 || strip >= rows_) {
        return;
    }
    const int h = Span(strip, rows_, height_);
    for (int column = 0; column < columns_; ++column) {
        // `pixels` starts at the strip's own first row, so only the column offset is passed on.
        cells_[static_cast<std::size_t>(strip) * columns_ + column] =
            Classify(pixels, pitch, column * tile_, Span(column, columns_, width_), h);
    }
}

// Uniform only when every pixel holds the same four bytes, alpha included:
// a fill must give back the very bytes a copy would.
PictureTiles::Cell PictureTiles::Classify(const std::uint8_t* pixels, int pitch, int x, int w, int h) const {
    const std::uint8_t* first = pixels + static_cast<std::size_t>(x) * 4;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = first + static_cast<std::size_t>(y) * pitch;
        for (int i = 0; i < w; ++i) {
            if (std::memcmp(row + static_cast<std::size_t>(i) * 4, first, 4) != 0) {
                return {};
            }
        }
    }
    return {true, {first[0], first[1], first[2], first[3]}};
}

std::optional<PictureTiles::Rgba> PictureTiles::MostCovered() const {
    std::map<std::uint32_t, long> pixels;
    std::optional<Rgba> best;
    long bestPixels = 0;
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const Cell& cell = cells_[static_cast<std::size_t>(row) * columns_ + column];
            if (!cell.uniform) {
                continue;
            }
            // The four bytes serve only as a map key, so the machine's byte order does not matter.
            std::uint32_t key = 0;
            std::memcpy(&key, &cell.colour, 4);
            long& covered = pixels[key];
            // Pixels are counted rather than tiles, since those at the right and bottom edges can
            // be smaller. On a tie the colour that reached the total first is kept.
            covered += static_cast<long>(Span(column, columns_, width_)) * Span(row, rows_, height_);
            if (covered > bestPixels) {
                bestPixels = covered;
                best = cell.colour;
            }
        }
    }
    return best;
}

// Runs along each strip, then runs of the same span down the strips.
PictureTiles::Plan PictureTiles::Finish() const {
    Plan plan;
    plan.clear = MostCovered();
    std::vector<std::pair<Cell, Area>> rects;
    for (int row = 0; row < rows_; ++row) {
        const int y = row * tile_;
        const int h = Span(row, rows_, height_);
        for (int column = 0; column < columns_;) {
            const Cell cell = cells_[static_cast<std::size_t>(row) * columns_ + column];
            int end = column + 1;
            // Tiles to copy compare equal whatever they show, as their colour is left at its
            // default, so they join into runs too. The `uniform` flag keeps them apart from a fill
            // with four zero bytes.
            while (end < columns_ && cells_[static_cast<std::size_t>(row) * columns_ + end] == cell) {
                ++end;
            }
            const int x = column * tile_;
            const int w = end == columns_ ? width_ - x : (end - column) * tile_;
            column = end;
            // The run is dropped without a rectangle, which also leaves a gap that stops the
            // merging below from reaching across it.
            if (cell.uniform && cell.colour == plan.clear) {
                continue;
            }
            bool merged = false;
            for (auto& [above, area] : rects) {
                // Only a rectangle ending exactly at this strip may grow. Runs at x 32, 64 wide,
                // in strips 0 and 1 become one 64 by 32 area; a run of another width starts its
                // own.
                if (above == cell && area.x == x && area.w == w && area.y + area.h == y) {
                    area.h += h;
                    merged = true;
                    break;
                }
            }
            if (!merged) {
                rects.push_back({cell, {x, y, w, h}});
            }
        }
    }
    for (const auto& [cell, area] : rects) {
        if (cell.uniform) {
            plan.fills.push_back({area, cell.colour});
        } else {
            plan.copies.push_back(area);
        }
    }
    return plan;
}

}  // namespace engine
