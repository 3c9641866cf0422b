#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Vec2.h"

namespace engine {

// Turns a thick polyline into triangles: round joins where the line turns,
// round caps at open ends, and a thin transparent fringe on both edges so it
// looks smooth without multisampling. Built in pixels (y down), so the
// fringe is one pixel whatever the zoom. Reuse one mesh to keep its buffers;
// keep one per line with Update, so a line tessellates only what changed.
class PolylineMesh {
public:
    struct Vertex {
        Vec2 position;
        std::uint32_t rgba;  // bytes r, g, b, a in memory order
    };

    struct Options {
        float width = 1.0f;
        bool closed = false;
        float fringe = 1.0f;  // width of the anti-aliasing edge, in the points' units
        Color tint = Color::White();

        bool operator==(const Options&) const = default;
    };

    // What Update had to do.
    enum class Change { None, Recoloured, Extended, Rebuilt };

    // Replaces the mesh with the line through `points` coloured by
    // `gradient` (time 0 at the first point, 1 at the end of the length).
    void Build(const std::vector<Vec2>& points, const Gradient& gradient, const Options& options);
    // The same mesh as Build gives, from the last one: a line drawn on keeps
    // the joins behind its new points, and a line that only fades or changes
    // colour keeps every vertex where it is.
    Change Update(const std::vector<Vec2>& points, const Gradient& gradient, const Options& options);

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    // The mesh is a strip of stations of four vertices (outer fringe, edge,
    // edge, outer fringe); each pair of neighbouring stations makes three
    // quads, six triangles, in this pattern of vertex offsets from the
    // first station's first vertex.
    static constexpr std::uint32_t kStripPattern[18] = {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6};
    // The triangles of the whole strip (for checks; drawing uses the pattern).
    std::vector<std::uint32_t> Indices() const;

    static std::uint32_t Pack(Color color);

private:
    struct Station {
        Vec2 center;
        Vec2 left;  // offsets from the centre to each edge of the core
        Vec2 right;
        float distance;  // along the line, for the gradient
    };

    static void RemoveDuplicates(const std::vector<Vec2>& points, bool closed, std::vector<Vec2>& out);
    void Rebuild();
    void Tessellate(size_t from);
    void AddCap(Vec2 center, Vec2 direction, float distance, bool start);
    void AddJoin(size_t i, float distance);
    void EmitStations(size_t from);
    void Recolour(size_t upTo);
    Color ColorAt(const Station& station) const;
    void Remember(const Gradient& gradient, const Options& options);

    float halfWidth_ = 0.5f;
    float length_ = 0.0f;
    std::vector<Vec2> points_;
    // Per point: the first of its stations, and its distance along the line.
    std::vector<size_t> firstStation_;
    std::vector<float> distances_;
    std::vector<Station> stations_;
    std::vector<Vertex> vertices_;
    std::vector<Vec2> incoming_;  // scratch: the points Update was given, without repeats
    // What the mesh was last made from.
    Gradient gradient_ = Gradient::Solid(Color::White());
    Options options_;
    bool built_ = false;
};

}  // namespace engine
