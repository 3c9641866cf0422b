/*
 * Reads a picture back from the renderer once, turns it into a plan of flat fills and copied
 * areas, and replays that plan whenever it is drawn. Read drops the old plan, feeds the strips to
 * PictureTiles and has Build lay the result out as quads, with the plan itself kept beside them.
 * Draw clears, fills and copies in that order, either from the quads or rectangle by rectangle
 * from the plan. The texture is not stored, so the caller passes it to each Draw.
 */
#include "engine/render/internal/TiledPicture.h"

#include <cstdint>
#include <utility>

#include <SDL.h>

namespace engine {

bool TiledPicture::Read(SDL_Renderer* renderer, SDL_Texture* picture, int width, int height) {
    // Dropping the old plan before anything can fail keeps Ready false after a failed read.
    Forget();
    if (width <= 0 || height <= 0 || SDL_SetRenderTarget(renderer, picture) != 0) {
        return false;
    }
    PictureTiles tiles(width, height);
    const int pitch = width * 4;
    // One buffer serves each strip in turn, with room for `kTile` rows of four-byte pixels; a
    // picture 100 pixels wide has a pitch of 400 bytes.
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(pitch) * PictureTiles::kTile);
    bool read = true;
    for (int i = 0; i < tiles.Strips() && read; ++i) {
        const PictureTiles::Area area = tiles.Strip(i);
        const SDL_Rect rect{area.x, area.y, area.w, area.h};
        read = SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ABGR8888, strip.data(), pitch) == 0;
        if (read) {
            tiles.Add(i, strip.data(), pitch);
        }
    }
    // Runs after a failed strip too, or later drawing would land in the picture. A clip rectangle
    // set before Read is gone afterwards.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    if (!read) {
        return false;
    }
    Build(tiles.Finish(), width, height);
    return true;
}

// Adds to what the quads already hold, so Forget has to come first. The plan is moved only after
// both loops have read it.
void TiledPicture::Build(PictureTiles::Plan plan, int width, int height) {
    for (const PictureTiles::Fill& fill : plan.fills) {
        fills_.Add(fill.area, fill.colour, width, height);
    }
    for (const PictureTiles::Area& copy : plan.copies) {
        // SDL multiplies texels by the vertex colour, so opaque white leaves them unchanged.
        copies_.Add(copy, {255, 255, 255, 255}, width, height);
    }
    plan_ = std::move(plan);
    ready_ = true;
}

// Corners on whole pixels: every pixel's centre falls inside exactly one
// quad, and samples its own texel.
void TiledPicture::Quads::Add(const PictureTiles::Area& area, PictureTiles::Rgba colour, int width,
                              int height) {
    // Indices count from the vertices already in the batch: the second quad starts at 4 and adds
    // 4, 5, 6, 4, 6, 7.
    const int first = static_cast<int>(vertices.size());
    const float x0 = static_cast<float>(area.x);
    const float y0 = static_cast<float>(area.y);
    const float x1 = static_cast<float>(area.x + area.w);
    const float y1 = static_cast<float>(area.y + area.h);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Texture coordinates are the same corner as a share of the picture's size, so in a picture
    // 200 wide, x 50 gives u 0.25.
    vertices.push_back({x0, y0, colour, x0 / w, y0 / h});
    vertices.push_back({x1, y0, colour, x1 / w, y0 / h});
    vertices.push_back({x1, y1, colour, x1 / w, y1 / h});
    vertices.push_back({x0, y1, colour, x0 / w, y1 / h});
    for (int corner : {0, 1, 2, 0, 2, 3}) {
        indices.push_back(first + corner);
    }
}

bool TiledPicture::Quads::Draw(SDL_Renderer* renderer, SDL_Texture* texture) const {
    // An empty batch counts as drawn, and returning here keeps `vertices[0]` from being read in an
    // empty vector.
    if (indices.empty()) {
        return true;
    }
    constexpr int stride = static_cast<int>(sizeof(Vertex));
    // Position, colour and texture coordinates are interleaved in one array, hence the same stride
    // for all three. The cast needs Rgba to match SDL_Color byte for byte.
    return SDL_RenderGeometryRaw(renderer, texture, &vertices[0].x, stride,
                                 reinterpret_cast<const SDL_Color*>(&vertices[0].colour), stride,
                                 texture ? &vertices[0].u : nullptr, stride,
                                 static_cast<int>(vertices.size()), indices.data(),
                                 static_cast<int>(indices.size()), static_cast<int>(sizeof(int))) == 0;
}

bool TiledPicture::Draw(SDL_Renderer* renderer, SDL_Texture* picture, Batch batch,
                        const SDL_Rect* within) const {
    // Written as they are, alpha too, as the copy writes its texels.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    // The blend mode belongs to the renderer, so it is saved here and put back below even when a
    // step fails.
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    bool drawn = Clear(renderer, within);
    // Fills and copies are planned for the whole picture; the clip cuts them down to `within`.
    if (drawn && within != nullptr) {
        SDL_RenderSetClipRect(renderer, within);
    }
    drawn = drawn && (batch == Batch::Rectangles ? FillRectangles(renderer) : fills_.Draw(renderer, nullptr));
    // The copies follow the texture's own blend mode, not the draw blend mode, so it can be
    // restored before them.
    SDL_SetRenderDrawBlendMode(renderer, blend);
    drawn = drawn && (batch == Batch::Rectangles ? CopyRectangles(renderer, picture)
                                                 : copies_.Draw(renderer, picture));
    if (within != nullptr) {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
    return drawn;
}

// A clear ignores the clip rectangle: within a part, the part is filled.
bool TiledPicture::Clear(SDL_Renderer* renderer, const SDL_Rect* within) const {
    const std::optional<PictureTiles::Rgba>& clear = plan_.clear;
    // A plan without a clear colour has nothing to do here, which is a success and lets Draw go on
    // to the fills.
    if (!clear) {
        return true;
    }
    if (SDL_SetRenderDrawColor(renderer, clear->r, clear->g, clear->b, clear->a) != 0) {
        return false;
    }
    return (within != nullptr ? SDL_RenderFillRect(renderer, within) : SDL_RenderClear(renderer)) == 0;
}

bool TiledPicture::FillRectangles(SDL_Renderer* renderer) const {
    for (const PictureTiles::Fill& fill : plan_.fills) {
        const SDL_Rect rect{fill.area.x, fill.area.y, fill.area.w, fill.area.h};
        if (SDL_SetRenderDrawColor(renderer, fill.colour.r, fill.colour.g, fill.colour.b, fill.colour.a) !=
                0 ||
            SDL_RenderFillRect(renderer, &rect) != 0) {
            return false;
        }
    }
    return true;
}

bool TiledPicture::CopyRectangles(SDL_Renderer* renderer, SDL_Texture* picture) const {
    for (const PictureTiles::Area& copy : plan_.copies) {
        const SDL_Rect rect{copy.x, copy.y, copy.w, copy.h};
        // Source and destination are the same rectangle, so texels map one to one without scaling.
        if (SDL_RenderCopy(renderer, picture, &rect, &rect) != 0) {
            return false;
        }
    }
    return true;
}

long TiledPicture::FilledPixels() const {
    long pixels = 0;
    for (const PictureTiles::Fill& fill : plan_.fills) {
        // Widening one factor first makes the product a long; a 64 by 32 fill adds 2048.
        pixels += static_cast<long>(fill.area.w) * fill.area.h;
    }
    return pixels;
}

long TiledPicture::CopiedPixels() const {
    long pixels = 0;
    for (const PictureTiles::Area& copy : plan_.copies) {
        pixels += static_cast<long>(copy.w) * copy.h;
    }
    return pixels;
}

// Emptying the quads together with the plan lets the next Build number its vertices from 0 again.
void TiledPicture::Forget() {
    ready_ = false;
    plan_ = {};
    fills_ = {};
    copies_ = {};
}

}  // namespace engine
