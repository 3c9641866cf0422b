#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/PolylineMesh.h"
#include "engine/render/Rect.h"
#include "engine/render/SpriteTextureSource.h"
#include "engine/runtime/Affine2.h"

struct ImDrawList;
struct ImDrawListSharedData;

namespace engine {

class Font;
class VectorSprite;

// Turns a frame's draw commands into one ImDrawList of pixel-space
// triangles, in list order (sort the list first). Owns the ImDrawList and
// the shared tables it needs, so no ImGui context is involved.
class DrawListTranslator {
public:
    // The UI canvas: Screen commands are in these reference pixels.
    static constexpr Vec2 kReferenceSize{1080.0f, 1920.0f};

    DrawListTranslator();
    ~DrawListTranslator();
    DrawListTranslator(const DrawListTranslator&) = delete;
    DrawListTranslator& operator=(const DrawListTranslator&) = delete;

    // Text commands are skipped while there is no built font.
    void SetFont(const Font* font) { font_ = font; }
    // Sprites the source has a picture of are drawn as that picture; the
    // others (or all, without a source) as their shapes.
    void SetSpriteTextures(SpriteTextureSource* source) { sprites_ = source; }

    // `shake` moves the world view for this frame only (UI stays put).
    // With `pick` (a flag for each command of the list), only the commands
    // it marks are translated, in list order.
    void Translate(const DrawList& list, const Camera& camera, const Rect& viewport, Vec2 shake = {},
                   const std::vector<bool>* pick = nullptr);

    // Only the shapes of one sprite, white, through `toPixels`, clipped to
    // `clip`: what a sprite's picture is rasterised from.
    void TranslateSprite(const VectorSprite& sprite, Vec2 size, const Affine2& toPixels, const Rect& clip);
    // The local area a sprite drawn at `size` covers (strokes included).
    static Rect DrawnBounds(const VectorSprite& sprite, Vec2 size);

    const ImDrawList& Output() const { return *list_; }
    int VertexCount() const;
    int IndexCount() const;
    // Batches of one texture and clip: each is one draw call of the renderer.
    int BatchCount() const;
    // About how many pixels the triangles shade inside their clips, each
    // time one is drawn over another counted again.
    double ShadedPixels() const;
    // For each command of the last Translate, the pixels its triangles can
    // touch, inside its clip: empty for one that drew nothing or was not picked.
    const std::vector<Rect>& CommandBounds() const { return bounds_; }

    // Local units of a command to window pixels.
    static Affine2 SpaceToScreen(DrawSpace space, const Camera& camera, const Rect& viewport);

private:
    void Draw(const DrawCommand& command, const Affine2& toScreen);
    void Draw(const PolygonShape& shape, const Affine2& m, Color tint);
    void Draw(const EllipseShape& shape, const Affine2& m, Color tint);
    void Draw(const RoundedRectShape& shape, const Affine2& m, Color tint);
    void Draw(const PolylineShape& shape, const Affine2& m, Color tint);
    void Draw(const TextShape& shape, const Affine2& m, Color tint, bool yUp);
    void Draw(const TexturedQuadShape& shape, const Affine2& m, Color tint, bool yUp);
    void Draw(const SpriteShape& shape, const Affine2& m, Color tint);
    void DrawSpriteShapes(const VectorSprite& sprite, Vec2 size, const Affine2& m, Color tint);
    void DrawPicture(const SpriteTextureSource::Picture& picture, const Affine2& m, Color tint);
    // Culling: true when nothing of the shape could show inside the clip.
    bool OffScreen(const Rect& local, const Affine2& m) const;
    bool MappedOffScreen(float reach) const;
    bool OutsideClip(Vec2 min, Vec2 max) const;
    Rect TextBounds(const TextShape& shape, bool yUp) const;
    static Rect CenteredRect(Vec2 center, Vec2 size);
    void Begin(const Rect& clip);
    Rect VertexBounds(int firstVertex) const;

    static bool SameClip(const Rect* a, const Rect* b);
    void PushClip(const Rect& canvasClip, const Affine2& screen);
    void MapPoints(const std::vector<Vec2>& local, const Affine2& m);
    void Decimate();
    void FillConvex(Color color);
    void FillTriangles(const std::vector<std::uint16_t>& triangles, Color color);
    void Stroke(const Gradient& gradient, float widthPixels, bool closed, Color tint,
                std::uint64_t meshKey = 0);
    void PushMesh(const PolylineMesh& mesh);
    void DropUnusedMeshes();
    void RenderTextBlock(const TextShape& shape, float pixelSize, Vec2 offset, Color color);

    std::unique_ptr<ImDrawListSharedData> shared_;
    std::unique_ptr<ImDrawList> list_;
    const Font* font_ = nullptr;
    SpriteTextureSource* sprites_ = nullptr;
    std::vector<Vec2> screen_;  // scratch: the current shape in pixels
    std::vector<Rect> bounds_;
    PolylineMesh mesh_;
    struct KeptMesh {
        PolylineMesh mesh;
        std::uint64_t lastFrame = 0;
    };
    // The meshes of lines that are drawn frame after frame, by their key.
    std::unordered_map<std::uint64_t, KeptMesh> kept_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
