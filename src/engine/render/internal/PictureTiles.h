#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Sorts a picture's square tiles by how cheaply each can be drawn again,
// exactly as it is: without a GPU every pixel copied from a texture costs
// more than twice a pixel filled with one colour, and a clear costs almost
// nothing. A tile whose pixels are all the same four bytes is a fill (or is
// left to the clear when its colour covers the most tiles); the others are
// copied. Runs of like tiles are merged into rectangles, so the picture
// stays a few dozen triangles. Read a strip of tile rows at a time: the
// picture is never held whole.
class PictureTiles {
public:
    // On a level, 32-pixel tiles leave 40% of the window copied along the
    // soft circles' edges, 16-pixel ones 27% for 600 triangles; smaller ones
    // cost more triangles than they save.
    static constexpr int kTile = 16;
    // Bytes in memory order, as SDL_PIXELFORMAT_ABGR8888 and Image keep them.
    struct Rgba {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        std::uint8_t a = 0;

        bool operator==(const Rgba&) const = default;
    };
    // In pixels.
    struct Area {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;

        bool operator==(const Area&) const = default;
    };
    struct Fill {
        Area area;
        Rgba colour;

        bool operator==(const Fill&) const = default;
    };
    struct Plan {
        // Left out when every tile is filled or copied.
        std::optional<Rgba> clear;
        std::vector<Fill> fills;
        std::vector<Area> copies;

        bool operator==(const Plan&) const = default;
    };

    PictureTiles(int width, int height, int tile = kTile);
    // The pixel rows of one strip: its tiles' height, less at the bottom.
    int Strips() const { return rows_; }
    Area Strip(int strip) const;
    // `pixels`: the strip's rows, `pitch` bytes apart.
    void Add(int strip, const std::uint8_t* pixels, int pitch);
    // Once every strip is in.
    Plan Finish() const;

private:
    struct Cell {
        bool uniform = false;
        Rgba colour;

        bool operator==(const Cell&) const = default;
    };
    Cell Classify(const std::uint8_t* pixels, int pitch, int x, int w, int h) const;
    std::optional<Rgba> MostCovered() const;
    // A tile's pixel span along one side.
    int Span(int index, int count, int size) const;

    int width_;
    int height_;
    int tile_;
    int columns_;
    int rows_;
    std::vector<Cell> cells_;
};

}  // namespace engine
