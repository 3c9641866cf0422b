/*
 * Turns draw commands into clipped pixel-space triangles in a single ImDrawList. Translate resets
 * the list, builds one matrix for world space and one for screen space, then takes the picked
 * commands through Draw, which culls a shape against the clip in force before adding its
 * triangles. Polygons, ellipses, rounded rectangles, lines and sprite shapes pass through the
 * scratch buffer screen_, which FillConvex, FillTriangles and Stroke read, so it must be filled
 * right before them. Lines with a key keep their mesh in kept_ between frames. TranslateSprite
 * writes to the same list, so either call wipes the output of the one before.
 */
#include "engine/render/DrawListTranslator.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/SpriteTextureSource.h"
#include "engine/render/VectorSprite.h"
#include "engine/render/internal/ShapePoints.h"
#include "engine/render/internal/Triangulator.h"

namespace engine {

namespace {

// ImDrawIdx is 16 bits: a mesh is pushed in pieces below this many vertices.
constexpr std::uint32_t kMaxStationsPerPush = 16000;
// Outline points closer than this on screen add vertices nobody can see.
// Only round outlines get thinned: small polygons keep their corners.
constexpr float kMinPointSpacing = 2.5f;
// An outline of 8 points stays whole; one of 9 goes through the spacing test.
constexpr size_t kKeepAllPoints = 8;
// A line's mesh outlives a few seconds of not being drawn (a hint that
// blinks, a popup over the level), then goes.
constexpr std::uint64_t kKeepUnusedMeshFrames = 180;
// RenderText skips glyphs outside the clip it is given. Text is laid out around (0, 0) and moved
// into place later, so the real clip would drop the wrong glyphs; the list's own clip rectangle
// still cuts the result.
const ImVec4 kNoClip{-1e9f, -1e9f, 1e9f, 1e9f};
// Anti-aliased edges reach this far (in pixels) beyond a shape's outline.
constexpr float kEdgeReach = 1.5f;
// Glyphs may stand out of their line's box by this part of the line height.
constexpr float kGlyphOverhang = 0.25f;

ImU32 ToImColor(Color c, Color tint) {
    return PolylineMesh::Pack({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
}
ImVec2 ToIm(Vec2 v) {
    return {v.x, v.y};
}

// Built once, on first use. White leaves the tint as it is, so DrawSpriteShapes can hand a part's
// final colour to Stroke as the tint.
const Gradient& WhiteGradient() {
    static const Gradient white = Gradient::Solid(Color::White());
    return white;
}

}  // namespace

// The list keeps a pointer to the shared data, so shared_ is declared first: it is built before
// the list and destroyed after it. The flags set here reach the list in Begin, whose reset copies
// InitialFlags. AllowVtxOffset lets the list outgrow 16-bit indices by starting a new batch with
// its own vertex offset.
DrawListTranslator::DrawListTranslator()
    : shared_(std::make_unique<ImDrawListSharedData>()), list_(std::make_unique<ImDrawList>(shared_.get())) {
    shared_->SetCircleTessellationMaxError(0.3f);
    // Vertex anti-aliasing only: the textured-line path is jagged on the software renderer.
    shared_->InitialFlags =
        ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AllowVtxOffset;
}

// Defined here, where the ImGui types are complete: the header only declares them, and unique_ptr
// needs the full type to delete its object.
DrawListTranslator::~DrawListTranslator() = default;

int DrawListTranslator::VertexCount() const {
    return list_->VtxBuffer.Size;
}
int DrawListTranslator::IndexCount() const {
    return list_->IdxBuffer.Size;
}
int DrawListTranslator::BatchCount() const {
    int batches = 0;
    for (const ImDrawCmd& cmd : list_->CmdBuffer) {
        // ImGui can leave a command without indices in the buffer; it draws nothing, so it is not
        // counted.
        batches += cmd.ElemCount > 0 ? 1 : 0;
    }
    return batches;
}

// Each triangle counts its area, or the part of its bounding box inside the
// clip when that is smaller (a shape hanging over the edge).
double DrawListTranslator::ShadedPixels() const {
    double pixels = 0.0;
    for (const ImDrawCmd& cmd : list_->CmdBuffer) {
        const ImVec4& clip = cmd.ClipRect;
        for (unsigned k = 0; k + 2 < cmd.ElemCount; k += 3) {
            // Indices count from the batch's own VtxOffset, not from the start of the vertex
            // buffer, so both offsets are needed to find a corner.
            const ImDrawIdx* index = list_->IdxBuffer.Data + cmd.IdxOffset + k;
            const ImDrawVert* v = list_->VtxBuffer.Data + cmd.VtxOffset;
            const ImVec2 a = v[index[0]].pos;
            const ImVec2 b = v[index[1]].pos;
            const ImVec2 c = v[index[2]].pos;
            const double area = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5;
            const float w =
                std::min(std::max({a.x, b.x, c.x}), clip.z) - std::max(std::min({a.x, b.x, c.x}), clip.x);
            const float h =
                std::min(std::max({a.y, b.y, c.y}), clip.w) - std::max(std::min({a.y, b.y, c.y}), clip.y);
            // A triangle (0, 0), (10, 0), (0, 10) has area 50; with a clip ending at x = 2 its box
            // inside is 2 × 10, so it counts 20. A box outside the clip gives a negative width or
            // height, which max turns into 0.
            pixels += std::min(area, static_cast<double>(std::max(w, 0.0f)) * std::max(h, 0.0f));
        }
    }
    return pixels;
}

Affine2 DrawListTranslator::SpaceToScreen(DrawSpace space, const Camera& camera, const Rect& viewport) {
    if (space == DrawSpace::Screen) {
        // The axes are scaled separately to fill the viewport: one of 540 × 960 scales both by
        // 0.5, so canvas point (1080, 1920) lands on its far corner.
        return {viewport.w / kReferenceSize.x, 0, 0, viewport.h / kReferenceSize.y, viewport.x, viewport.y};
    }
    float ppu = camera.PixelsPerUnit(viewport);
    Vec2 c = viewport.Center();
    Vec2 p = camera.Position();
    // World y goes up and pixel y goes down, hence -ppu. With ppu 100, the camera at (1, 2) and
    // the viewport's centre at (540, 960), the offsets are 440 and 1160, so the camera's position
    // maps to 440 + 100 = 540 and 1160 - 200 = 960, the centre.
    return {ppu, 0, 0, -ppu, c.x - p.x * ppu, c.y + p.y * ppu};
}

// The reset empties the buffers and the clip and texture stacks, so the two pushes here need no
// matching pop. The null texture is what untextured shapes draw with; textured ones push their own
// and pop back to it.
void DrawListTranslator::Begin(const Rect& clip) {
    list_->_ResetForNewFrame();
    shared_->ClipRectFullscreen = {clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
    list_->PushClipRect({clip.x, clip.y}, {clip.x + clip.w, clip.y + clip.h});
    list_->PushTextureID(nullptr);
}

void DrawListTranslator::Translate(const DrawList& list, const Camera& camera, const Rect& viewport,
                                   Vec2 shake, const std::vector<bool>* pick) {
    Begin(viewport);
    Camera shaken = camera;
    shaken.SetPosition(camera.Position() + shake);
    Affine2 world = SpaceToScreen(DrawSpace::World, shaken, viewport);
    Affine2 screen = SpaceToScreen(DrawSpace::Screen, camera, viewport);
    const Rect* clip = nullptr;  // the clip pushed for the commands before, if any
    const std::vector<DrawCommand>& commands = list.Commands();
    // One entry per command, at the same index, so a skipped command keeps its empty rectangle.
    bounds_.assign(commands.size(), Rect{});
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // A pick list shorter than the command list leaves out the commands past its end.
        if (pick != nullptr && (i >= pick->size() || !(*pick)[i])) {
            continue;
        }
        const DrawCommand& command = commands[i];
        const Rect* wanted = command.clipped && command.space == DrawSpace::Screen ? &command.clip : nullptr;
        // The old clip is popped before the new one is pushed, since PushClip intersects with the
        // clip in force: nested, two lists side by side would cut each other to nothing. The
        // pointer refers into the command list, which does not change during the loop.
        if (!SameClip(clip, wanted)) {
            if (clip)
                list_->PopClipRect();
            if (wanted)
                PushClip(*wanted, screen);
            clip = wanted;
        }
        const int firstVertex = list_->VtxBuffer.Size;
        Draw(command,
             (command.space == DrawSpace::World ? world : screen).Then(command.transform.ToAffine()));
        // Has to run while the command's clip is still pushed, since VertexBounds cuts by the clip
        // in force.
        bounds_[i] = VertexBounds(firstVertex);
    }
    if (clip)
        list_->PopClipRect();
    DropUnusedMeshes();
}

// Each Translate counts as one frame. A line stroked at frame 10 loses its mesh when frame_
// reaches 191, after 180 further calls without it. A culled or unpicked line does not reach
// Stroke, so its mesh ages too.
void DrawListTranslator::DropUnusedMeshes() {
    ++frame_;
    std::erase_if(
        kept_, [this](const auto& entry) { return frame_ - entry.second.lastFrame > kKeepUnusedMeshFrames; });
}

// A pixel around the vertices: a triangle's edge pixels are shaded by how
// much of them it covers.
Rect DrawListTranslator::VertexBounds(int firstVertex) const {
    const int end = list_->VtxBuffer.Size;
    if (firstVertex >= end) {
        return {};
    }
    ImVec2 min = list_->VtxBuffer[firstVertex].pos;
    ImVec2 max = min;
    for (int v = firstVertex + 1; v < end; ++v) {
        const ImVec2 p = list_->VtxBuffer[v].pos;
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    const ImVec4& clip = list_->_CmdHeader.ClipRect;
    const float left = std::max(min.x - 1.0f, clip.x);
    const float top = std::max(min.y - 1.0f, clip.y);
    const float right = std::min(max.x + 1.0f, clip.z);
    const float bottom = std::min(max.y + 1.0f, clip.w);
    // Vertices wholly outside the clip give crossed edges, which count as nothing touched.
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

// Neighbours with the same clip share one pushed clip, and so one draw call.
bool DrawListTranslator::SameClip(const Rect* a, const Rect* b) {
    // Two nulls are the same clip; a null and a rectangle are not. Rectangles compare by value, as
    // each command holds its own.
    if (!a || !b)
        return a == b;
    return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

// Two corners are enough because the screen matrix only scales and shifts. The final true
// intersects the rectangle with the viewport's clip, so a box hanging over the edge gains no
// pixels beyond it.
void DrawListTranslator::PushClip(const Rect& canvasClip, const Affine2& screen) {
    Vec2 min = screen.Apply({canvasClip.x, canvasClip.y});
    Vec2 max = screen.Apply({canvasClip.x + canvasClip.w, canvasClip.y + canvasClip.h});
    list_->PushClipRect(ToIm(min), ToIm(max), true);
}

void DrawListTranslator::Draw(const DrawCommand& command, const Affine2& m) {
    bool yUp = command.space == DrawSpace::World;
    std::visit(
        [&](const auto& shape) {
            using T = std::decay_t<decltype(shape)>;
            // Text and textured quads have an upright side, so they must know which way y runs;
            // the other overloads take only the matrix and the tint.
            if constexpr (std::is_same_v<T, TextShape> || std::is_same_v<T, TexturedQuadShape>) {
                Draw(shape, m, command.tint, yUp);
            } else {
                Draw(shape, m, command.tint);
            }
        },
        command.shape);
}

// Replaces the scratch outline but keeps the order of the points, which FillTriangles relies on:
// its indices were made from the local points.
void DrawListTranslator::MapPoints(const std::vector<Vec2>& local, const Affine2& m) {
    screen_.resize(local.size());
    for (size_t i = 0; i < local.size(); ++i) {
        screen_[i] = m.Apply(local[i]);
    }
}

// Keeps the first and last point and drops those crowding the last kept one.
void DrawListTranslator::Decimate() {
    if (screen_.size() <= kKeepAllPoints) {
        return;
    }
    // Compacts in place: kept never passes i, so no unread point is overwritten. Ten points one
    // pixel apart, x = 0 to 9, come out as 0, 3, 6 and 9. The last point goes in whatever its
    // distance, so an open line keeps its end.
    size_t kept = 1;
    const float minSqr = kMinPointSpacing * kMinPointSpacing;
    for (size_t i = 1; i + 1 < screen_.size(); ++i) {
        if ((screen_[i] - screen_[kept - 1]).SqrLength() >= minSqr) {
            screen_[kept++] = screen_[i];
        }
    }
    screen_[kept++] = screen_.back();
    screen_.resize(kept);
}

// ImGui's fill fringe faces outward only for clockwise outlines on screen.
void DrawListTranslator::FillConvex(Color color) {
    Decimate();
    if (screen_.size() < 3) {
        return;
    }
    // The points may go round either way, and the y flip of world space turns them again, so the
    // direction is checked after mapping.
    if (Triangulator::SignedArea(screen_) < 0.0f) {
        std::reverse(screen_.begin(), screen_.end());
    }
    list_->AddConvexPolyFilled(reinterpret_cast<const ImVec2*>(screen_.data()),
                               static_cast<int>(screen_.size()), PolylineMesh::Pack(color));
}

// Does not thin the outline: the triangles refer to points by index, so dropping one would shift
// the rest. The size limit keeps a single push within 16-bit indices.
void DrawListTranslator::FillTriangles(const std::vector<std::uint16_t>& triangles, Color color) {
    if (triangles.empty() || screen_.size() > 0xfff0) {
        return;
    }
    ImU32 col = PolylineMesh::Pack(color);
    list_->PrimReserve(static_cast<int>(triangles.size()), static_cast<int>(screen_.size()));
    // Read after PrimReserve, which puts _VtxCurrentIdx back to 0 when the new vertices would not
    // fit 16-bit indices.
    ImDrawIdx base = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
    for (Vec2 p : screen_) {
        list_->PrimWriteVtx(ToIm(p), shared_->TexUvWhitePixel, col);
    }
    for (std::uint16_t index : triangles) {
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + index));
    }
    // A one-pixel soft edge, since triangles alone have hard ones.
    list_->AddPolyline(reinterpret_cast<const ImVec2*>(screen_.data()), static_cast<int>(screen_.size()), col,
                       ImDrawFlags_Closed, 1.0f);
}

// Lines without a key are rebuilt in the shared mesh_; keyed ones update their own entry, which
// the first use creates. PushMesh copies the vertices into the list, so the mesh is free for
// another line at once.
void DrawListTranslator::Stroke(const Gradient& gradient, float widthPixels, bool closed, Color tint,
                                std::uint64_t meshKey) {
    PolylineMesh::Options options;
    options.width = widthPixels;
    options.closed = closed;
    options.tint = tint;
    Decimate();
    if (meshKey == 0) {
        mesh_.Build(screen_, gradient, options);
        PushMesh(mesh_);
        return;
    }
    KeptMesh& kept = kept_[meshKey];
    kept.lastFrame = frame_;
    kept.mesh.Update(screen_, gradient, options);
    PushMesh(kept.mesh);
}

// The mesh is a strip of stations, four vertices each; big ones go in
// pieces that share their boundary station.
void DrawListTranslator::PushMesh(const PolylineMesh& mesh) {
    const auto& vertices = mesh.Vertices();
    std::uint32_t stations = static_cast<std::uint32_t>(vertices.size() / 4);
    // Steps by one station less than a piece holds. With 20000 stations the first piece takes 0 to
    // 15999 and the second 15999 to 19999, so the segment between them is not lost. Fewer than two
    // stations push nothing.
    for (std::uint32_t first = 0; first + 1 < stations; first += kMaxStationsPerPush - 1) {
        std::uint32_t last = std::min(stations - 1, first + kMaxStationsPerPush - 1);
        std::uint32_t count = last - first + 1;
        // Each pair of neighbouring stations is joined by six triangles, 18 indices.
        list_->PrimReserve(static_cast<int>((count - 1) * 18), static_cast<int>(count * 4));
        std::uint32_t base = list_->_VtxCurrentIdx;
        ImDrawVert* out = list_->_VtxWritePtr;
        for (std::uint32_t v = first * 4; v < (last + 1) * 4; ++v, ++out) {
            *out = {ToIm(vertices[v].position), shared_->TexUvWhitePixel, vertices[v].rgba};
        }
        list_->_VtxWritePtr = out;
        // PrimReserve only makes room, so the write pointers and the vertex index are moved by
        // hand; otherwise the next shape would write over this piece or index into it.
        list_->_VtxCurrentIdx += count * 4;
        ImDrawIdx* indices = list_->_IdxWritePtr;
        for (std::uint32_t s = 0; s + 1 < count; ++s) {
            std::uint32_t a = base + s * 4;
            for (std::uint32_t offset : PolylineMesh::kStripPattern) {
                *indices++ = static_cast<ImDrawIdx>(a + offset);
            }
        }
        list_->_IdxWritePtr = indices;
    }
}

void DrawListTranslator::Draw(const PolygonShape& shape, const Affine2& m, Color tint) {
    MapPoints(shape.points, m);
    if (MappedOffScreen(0.0f)) {
        return;
    }
    Color color = {shape.color.r * tint.r, shape.color.g * tint.g, shape.color.b * tint.b,
                   shape.color.a * tint.a};
    // Convexity and triangles are worked out on the local points and stay valid under the affine
    // map; what gets drawn are the mapped points in screen_.
    if (Triangulator::IsConvex(shape.points)) {
        FillConvex(color);
    } else {
        FillTriangles(Triangulator::Triangulate(shape.points), color);
    }
}

void DrawListTranslator::Draw(const EllipseShape& shape, const Affine2& m, Color tint) {
    if (OffScreen({shape.center.x - shape.radii.x, shape.center.y - shape.radii.y, shape.radii.x * 2.0f,
                   shape.radii.y * 2.0f},
                  m)) {
        return;
    }
    // The segment count follows the larger radius in pixels, not in local units, so it goes by the
    // size on screen.
    float radiusPixels = std::max(shape.radii.x, shape.radii.y) * m.MeanScale();
    MapPoints(ShapePoints::Ellipse(shape.center, shape.radii, ShapePoints::SegmentsFor(radiusPixels)), m);
    FillConvex(
        {shape.color.r * tint.r, shape.color.g * tint.g, shape.color.b * tint.b, shape.color.a * tint.a});
}

void DrawListTranslator::Draw(const RoundedRectShape& shape, const Affine2& m, Color tint) {
    if (OffScreen(CenteredRect(shape.center, shape.size), m)) {
        return;
    }
    // A corner is a quarter of a circle and takes a quarter of its segments: 32 would give 8.
    // Small radii still get 2.
    int corner = std::max(2, ShapePoints::SegmentsFor(shape.radius * m.MeanScale()) / 4);
    MapPoints(ShapePoints::RoundedRect(shape.center, shape.size, shape.radius, corner), m);
    FillConvex(
        {shape.color.r * tint.r, shape.color.g * tint.g, shape.color.b * tint.b, shape.color.a * tint.a});
}

void DrawListTranslator::Draw(const PolylineShape& shape, const Affine2& m, Color tint) {
    MapPoints(shape.points, m);
    if (MappedOffScreen(shape.width * 0.5f * m.MeanScale())) {
        return;
    }
    Stroke(shape.gradient, shape.width * m.MeanScale(), shape.closed, tint, shape.meshKey);
}

void DrawListTranslator::Draw(const SpriteShape& shape, const Affine2& command, Color tint) {
    if (shape.sprite == nullptr) {
        return;
    }
    const Affine2 m = command.Then(shape.placement);
    const VectorSprite& sprite = *shape.sprite;
    // Culled before the lookup, so a hidden sprite does not ask the source for a picture.
    if (OffScreen(DrawnBounds(sprite, shape.size), m)) {
        return;
    }
    if (sprites_ != nullptr) {
        if (auto picture = sprites_->Find(sprite, shape.size, m)) {
            DrawPicture(*picture, m, tint);
            return;
        }
    }
    DrawSpriteShapes(sprite, shape.size, m, tint);
}

// Goes straight to the shapes, past the sprite source, since pictures are made from this output.
// It leaves bounds_ and the frame count as they were.
void DrawListTranslator::TranslateSprite(const VectorSprite& sprite, Vec2 size, const Affine2& toPixels,
                                         const Rect& clip) {
    Begin(clip);
    DrawSpriteShapes(sprite, size, toPixels, Color::White());
}

// Scales the sprite's box about its local origin, not its centre: bounds (-1, -1, 2, 2) at size
// (4, 2) become (-2, -1, 4, 2). If a side of the size or of the bounds is zero or less, the
// sprite's own bounds are used, which also avoids a division by zero.
Rect DrawListTranslator::DrawnBounds(const VectorSprite& sprite, Vec2 size) {
    const Rect& own = sprite.Bounds();
    if (size.x <= 0.0f || size.y <= 0.0f || own.w <= 0.0f || own.h <= 0.0f) {
        return own;
    }
    return {own.x * size.x / own.w, own.y * size.y / own.h, size.x, size.y};
}

Rect DrawListTranslator::CenteredRect(Vec2 center, Vec2 size) {
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

// The box the text's lines take around its anchor, with its outline, shadow
// and whatever glyphs stand out of their lines; in local units.
Rect DrawListTranslator::TextBounds(const TextShape& shape, bool yUp) const {
    const Vec2 size = font_->Measure(shape.utf8, shape.size);
    const float left = shape.align == TextAlign::Left     ? 0.0f
                       : shape.align == TextAlign::Center ? -size.x * 0.5f
                                                          : -size.x;
    const float top = shape.verticalAlign == TextVerticalAlign::Top      ? 0.0f
                      : shape.verticalAlign == TextVerticalAlign::Middle ? -size.y * 0.5f
                                                                         : -size.y;
    const float reach = shape.outlineWidth +
                        std::max(std::fabs(shape.shadowOffset.x), std::fabs(shape.shadowOffset.y)) +
                        shape.size * kGlyphOverhang;
    // Lines run downwards from the anchor, which is up the page in the world.
    const float y = yUp ? -(top + size.y) : top;
    // In the world, Top alignment with a height of 2 gives top = 0 and y = -2, so the box runs
    // from -2 up to the anchor. The reach is added on all four sides, whichever way the shadow
    // falls.
    return {left - reach, y - reach, size.x + reach * 2.0f, size.y + reach * 2.0f};
}

bool DrawListTranslator::MappedOffScreen(float reach) const {
    // No points means nothing to draw, and front() needs at least one.
    if (screen_.empty()) {
        return true;
    }
    Vec2 min = screen_.front();
    Vec2 max = screen_.front();
    for (const Vec2& p : screen_) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return OutsideClip(min - Vec2{reach, reach}, max + Vec2{reach, reach});
}

// Against the clip in force: the viewport, or a scrolling list's box.
bool DrawListTranslator::OutsideClip(Vec2 min, Vec2 max) const {
    // The margin keeps a shape whose outline ends one pixel outside the clip, since its soft edge
    // may still show.
    const ImVec4& view = list_->_CmdHeader.ClipRect;
    return max.x < view.x - kEdgeReach || min.x > view.z + kEdgeReach || max.y < view.y - kEdgeReach ||
           min.y > view.w + kEdgeReach;
}

bool DrawListTranslator::OffScreen(const Rect& local, const Affine2& m) const {
    // All four corners are mapped because a turn or mirror can make another one the outermost. The
    // upright box around a turned shape is larger than the shape, so one just outside may still be
    // drawn.
    const Vec2 corners[4] = {m.Apply({local.x, local.y}), m.Apply({local.x + local.w, local.y}),
                             m.Apply({local.x, local.y + local.h}),
                             m.Apply({local.x + local.w, local.y + local.h})};
    float left = corners[0].x;
    float right = corners[0].x;
    float top = corners[0].y;
    float bottom = corners[0].y;
    for (const Vec2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    return OutsideClip({left, top}, {right, bottom});
}

void DrawListTranslator::DrawSpriteShapes(const VectorSprite& sprite, Vec2 size, const Affine2& m,
                                          Color tint) {
    // Stroke widths follow both the transform and the sprite's resizing, as the points do through
    // m and Resize.
    float scale = m.MeanScale() * sprite.StrokeScale(size);
    for (const VectorSprite::Shape& part : sprite.Shapes()) {
        screen_.resize(part.points.size());
        for (size_t i = 0; i < part.points.size(); ++i) {
            screen_[i] = m.Apply(sprite.Resize(part.points[i], size));
        }
        Color color{part.color.r * tint.r, part.color.g * tint.g, part.color.b * tint.b,
                    part.color.a * tint.a};
        if (part.kind == VectorSprite::ShapeKind::Stroke) {
            Stroke(WhiteGradient(), part.width * scale, part.closed, color);
        } else if (part.convex) {
            FillConvex(color);
        } else {
            FillTriangles(part.triangles, color);
        }
    }
}

// The picture's texels are premultiplied, so the tint is too.
void DrawListTranslator::DrawPicture(const SpriteTextureSource::Picture& picture, const Affine2& m,
                                     Color tint) {
    const Rect& local = picture.local;
    // Local y goes up here, so uvMin.y belongs to the edge with the larger y.
    const float top = local.y + local.h;
    const float right = local.x + local.w;
    const Vec2 uv0 = picture.uvMin;
    const Vec2 uv1 = picture.uvMax;
    list_->PushTextureID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(picture.texture)));
    // Four corners shared by two triangles. A white tint at alpha 0.5 is packed as 0.5 in all four
    // channels.
    list_->PrimReserve(6, 4);
    list_->PrimQuadUV(ToIm(m.Apply({local.x, top})), ToIm(m.Apply({right, top})),
                      ToIm(m.Apply({right, local.y})), ToIm(m.Apply({local.x, local.y})), {uv0.x, uv0.y},
                      {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y},
                      PolylineMesh::Pack({tint.r * tint.a, tint.g * tint.a, tint.b * tint.a, tint.a}));
    list_->PopTextureID();
}

void DrawListTranslator::Draw(const TexturedQuadShape& shape, const Affine2& m, Color tint, bool yUp) {
    if (OffScreen(CenteredRect(shape.center, shape.size), m)) {
        return;
    }
    Vec2 h = shape.size * 0.5f;
    // uvMin.y goes to the visible top edge: +h.y in the world, -h.y on the canvas. With the sign
    // swapped the picture would stand on its head.
    float top = yUp ? h.y : -h.y;
    Vec2 tl = m.Apply(shape.center + Vec2{-h.x, top});
    Vec2 tr = m.Apply(shape.center + Vec2{h.x, top});
    Vec2 br = m.Apply(shape.center + Vec2{h.x, -top});
    Vec2 bl = m.Apply(shape.center + Vec2{-h.x, -top});
    list_->PushTextureID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(shape.texture)));
    list_->PrimReserve(6, 4);
    list_->PrimQuadUV(ToIm(tl), ToIm(tr), ToIm(br), ToIm(bl), {shape.uvMin.x, shape.uvMin.y},
                      {shape.uvMax.x, shape.uvMin.y}, {shape.uvMax.x, shape.uvMax.y},
                      {shape.uvMin.x, shape.uvMax.y}, ToImColor(shape.color, tint));
    list_->PopTextureID();
}

// Lays the text out in pixels around the anchor (y down), then maps the new
// vertices through the command's transform so text can turn and mirror.
void DrawListTranslator::Draw(const TextShape& shape, const Affine2& m, Color tint, bool yUp) {
    if (font_ == nullptr || !font_->IsBuilt() || shape.utf8.empty()) {
        return;
    }
    float scale = m.MeanScale();
    float pixelSize = shape.size * scale;
    // TextBounds measures with font_, so the font check has to come first. The scale must be above
    // zero because the vertices are divided by it below.
    if (pixelSize < 1.0f || scale <= 0.0f || OffScreen(TextBounds(shape, yUp), m)) {
        return;
    }
    // Marks where this text's vertices begin, so the mapping at the end leaves earlier shapes
    // alone.
    int first = list_->VtxBuffer.Size;
    list_->PushTextureID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(font_->Texture())));
    Color color{shape.color.r * tint.r, shape.color.g * tint.g, shape.color.b * tint.b,
                shape.color.a * tint.a};
    if (shape.shadowOffset.x != 0.0f || shape.shadowOffset.y != 0.0f) {
        // Layout runs y down, so a world offset is negated here and turned back by ySign: 0.1 up
        // at scale 100 is laid out at -10 and returns to 0.1.
        Vec2 offset{shape.shadowOffset.x * scale, shape.shadowOffset.y * scale * (yUp ? -1.0f : 1.0f)};
        Color c = shape.shadowColor;
        RenderTextBlock(shape, pixelSize, offset, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
    if (shape.outlineWidth > 0.0f) {
        float o = shape.outlineWidth * scale;
        Color c = shape.outlineColor;
        Color outline{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        // Eight copies in a ring, 45 degrees apart: k = 0 is shifted by (o, 0), k = 2 by (0, o).
        // They go in after the shadow and before the text, as later triangles cover earlier ones.
        for (int k = 0; k < 8; ++k) {
            float a = static_cast<float>(k) * 3.14159265f / 4.0f;
            RenderTextBlock(shape, pixelSize, {o * std::cos(a), o * std::sin(a)}, outline);
        }
    }
    RenderTextBlock(shape, pixelSize, {}, color);
    list_->PopTextureID();
    float ySign = yUp ? -1.0f : 1.0f;
    for (int i = first; i < list_->VtxBuffer.Size; ++i) {
        ImVec2& p = list_->VtxBuffer[i].pos;
        // Dividing by scale brings the pixels back to local units; m then applies the scale again
        // together with the turn and position.
        Vec2 mapped = m.Apply({p.x / scale, ySign * p.y / scale});
        p = {mapped.x, mapped.y};
    }
}

void DrawListTranslator::RenderTextBlock(const TextShape& shape, float pixelSize, Vec2 offset, Color color) {
    const std::string& text = shape.utf8;
    // Three lines of 20 pixels make a height of 60, so with Middle alignment they start at y =
    // -30, -10 and 10.
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    float height = pixelSize * static_cast<float>(lines);
    float y = shape.verticalAlign == TextVerticalAlign::Top      ? 0.0f
              : shape.verticalAlign == TextVerticalAlign::Middle ? -height * 0.5f
                                                                 : -height;
    ImU32 col = PolylineMesh::Pack(color);
    size_t start = 0;
    // The <= lets in the empty line after a final newline, which the line count includes. min
    // turns npos into the text's end, so start then passes the size and the loop stops.
    while (start <= text.size()) {
        size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line(text.data() + start, end - start);
        float width = font_->LineWidth(line, pixelSize);
        // Each line is aligned by its own width, so centred lines of different lengths share one
        // axis.
        float x = shape.align == TextAlign::Left     ? 0.0f
                  : shape.align == TextAlign::Center ? -width * 0.5f
                                                     : -width;
        font_->Native()->RenderText(list_.get(), pixelSize, {x + offset.x, y + offset.y}, col, kNoClip,
                                    line.data(), line.data() + line.size());
        y += pixelSize;
        start = end + 1;
    }
}

}  // namespace engine
