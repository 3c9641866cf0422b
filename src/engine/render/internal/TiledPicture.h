#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/render/internal/PictureTiles.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// A window-sized picture drawn again as PictureTiles plans it: a clear,
// one batch of flat fills and one of copies from the picture, the same
// pixels as copying it whole at a fraction of the shading.
class TiledPicture {
public:
    // Reads the picture back, a strip at a time, and plans its tiles.
    // Leaves the renderer drawing to the window. False, with nothing
    // planned, when the renderer cannot read it.
    bool Read(SDL_Renderer* renderer, SDL_Texture* picture, int width, int height);
    bool Ready() const { return ready_; }
    // Over whatever the frame holds: every pixel is written, or every pixel
    // `within` when given (the rest of the frame is left as it is). SDL's
    // software renderer samples triangles' texels a pixel off here and
    // there, so there each rectangle is copied on its own. False when the
    // renderer refuses a part.
    enum class Batch { Triangles, Rectangles };
    bool Draw(SDL_Renderer* renderer, SDL_Texture* picture, Batch batch,
              const SDL_Rect* within = nullptr) const;
    void Forget();
    std::size_t Triangles() const { return (fills_.indices.size() + copies_.indices.size()) / 3; }
    // The pixels each frame fills with one colour and copies from the picture.
    long FilledPixels() const;
    long CopiedPixels() const;

private:
    // Laid out for SDL_RenderGeometryRaw.
    struct Vertex {
        float x = 0.0f;
        float y = 0.0f;
        PictureTiles::Rgba colour;
        float u = 0.0f;
        float v = 0.0f;
    };
    struct Quads {
        std::vector<Vertex> vertices;
        std::vector<int> indices;

        void Add(const PictureTiles::Area& area, PictureTiles::Rgba colour, int width, int height);
        bool Draw(SDL_Renderer* renderer, SDL_Texture* texture) const;
    };
    void Build(PictureTiles::Plan plan, int width, int height);
    bool Clear(SDL_Renderer* renderer, const SDL_Rect* within) const;
    bool FillRectangles(SDL_Renderer* renderer) const;
    bool CopyRectangles(SDL_Renderer* renderer, SDL_Texture* picture) const;

    bool ready_ = false;
    PictureTiles::Plan plan_;
    Quads fills_;
    Quads copies_;
};

}  // namespace engine
