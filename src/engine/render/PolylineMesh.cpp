/*
 * Turns a polyline into a triangle strip with soft edges. Points, stripped of near duplicates,
 * become stations: a centre, an offset to the left and right edge, and the distance along the
 * line. Each station then yields four vertices, and Indices joins neighbouring stations. Update
 * compares its input with the stored points, gradient and options to redo as little as it can.
 * That relies on distances_ and firstStation_ holding one entry a point, and vertices_ four a
 * station, in the same order.
 */
#include "engine/render/PolylineMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Turns flatter than this get a plain mitre; sharper ones a round join.
constexpr float kMitreCos = 0.93969262f;  // cos 20°
// Angle between two steps of a round join or cap.
constexpr float kArcStep = 18.0f * kPi / 180.0f;
// Points no further apart than this count as one, so that no segment is too short to give a
// direction.
constexpr float kSamePoint = 1e-4f;

Vec2 Perpendicular(Vec2 d) {
    return {-d.y, d.x};
}
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
Vec2 Rotate(Vec2 v, float angle) {
    float c = std::cos(angle);
    float s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

// Red goes in the lowest byte and alpha in the highest, so opaque red is 0xff0000ff and masking
// with 0x00ffffff clears only the alpha.
std::uint32_t PolylineMesh::Pack(Color c) {
    return static_cast<std::uint32_t>(Channel(c.r)) | (static_cast<std::uint32_t>(Channel(c.g)) << 8) |
           (static_cast<std::uint32_t>(Channel(c.b)) << 16) |
           (static_cast<std::uint32_t>(Channel(c.a)) << 24);
}

void PolylineMesh::RemoveDuplicates(const std::vector<Vec2>& points, bool closed, std::vector<Vec2>& out) {
    out.clear();
    // Measured from the last point kept, not the last one read, so a slow creep of tiny steps
    // still adds a point once it has gone far enough.
    for (Vec2 p : points) {
        if (out.empty() || Vec2::Distance(out.back(), p) > kSamePoint) {
            out.push_back(p);
        }
    }
    // A closed line draws the way back to its first point itself, so a repeated first point at the
    // end would add a segment without length.
    if (closed && out.size() > 2 && Vec2::Distance(out.front(), out.back()) <= kSamePoint) {
        out.pop_back();
    }
}

void PolylineMesh::Remember(const Gradient& gradient, const Options& options) {
    gradient_ = gradient;
    options_ = options;
    built_ = true;
}

void PolylineMesh::Build(const std::vector<Vec2>& points, const Gradient& gradient, const Options& options) {
    Remember(gradient, options);
    RemoveDuplicates(points, options.closed, points_);
    Rebuild();
}

void PolylineMesh::Rebuild() {
    vertices_.clear();
    stations_.clear();
    firstStation_.clear();
    distances_.clear();
    length_ = 0.0f;
    if (points_.empty() || options_.width <= 0.0f) {
        return;
    }
    // The fringe is added outside this edge later, so the middle of the fade falls on the asked
    // width: width 10 and fringe 1 are solid to 4.5 and clear at 5.5 from the centre.
    halfWidth_ = std::max(options_.width - options_.fringe, 0.0f) * 0.5f;
    Tessellate(0);
    EmitStations(0);
}

PolylineMesh::Change PolylineMesh::Update(const std::vector<Vec2>& points, const Gradient& gradient,
                                          const Options& options) {
    RemoveDuplicates(points, options.closed, incoming_);
    const bool sameColour = built_ && gradient == gradient_ && options.tint == options_.tint;
    const bool sameShape = built_ && options.width == options_.width && options.fringe == options_.fringe &&
                           options.closed == options_.closed;
    const auto differ = std::mismatch(points_.begin(), points_.end(), incoming_.begin(), incoming_.end());
    // The number of leading points that are exactly equal in the old and the new list.
    const size_t kept = static_cast<size_t>(differ.first - points_.begin());
    const bool samePoints = kept == points_.size() && kept == incoming_.size();
    if (sameShape && samePoints && sameColour) {
        return Change::None;
    }
    // Only now, as the comparisons above need the old gradient and options, while everything below
    // reads the new ones.
    Remember(gradient, options);
    if (sameShape && samePoints) {
        Recolour(stations_.size());
        return Change::Recoloured;
    }
    points_.swap(incoming_);
    // The joins of an open line look at their neighbours only, so every
    // point before the last unchanged one keeps its stations.
    if (!sameShape || options.closed || options.width <= 0.0f || kept < 2 || points_.size() < 2) {
        Rebuild();
        return Change::Rebuilt;
    }
    // The last unchanged point is redone too, since its join or cap depends on what follows. Going
    // from A B C to A B C D gives kept = 3 and from = 2: the cap at C becomes a join, D gets the
    // cap, and A and B stay.
    const size_t from = kept - 1;
    const size_t keptStations = firstStation_[from];
    stations_.resize(keptStations);
    firstStation_.resize(from);
    distances_.resize(from);
    Tessellate(from);
    EmitStations(keptStations);
    // Along a gradient every colour moves with the length.
    if (!sameColour || !gradient.IsSolid()) {
        Recolour(keptStations);
    }
    return Change::Extended;
}

// From point `from` on; the stations of the points before it are in place.
void PolylineMesh::Tessellate(size_t from) {
    const size_t n = points_.size();
    auto start = [&](float distance) {
        firstStation_.push_back(stations_.size());
        distances_.push_back(distance);
    };
    // Resumes at the distance of the last kept point; the loop adds the segment that leads on from
    // it.
    float length = from == 0 ? 0.0f : distances_[from - 1];
    // A single point becomes a full disc, made of two half discs back to back.
    if (n == 1) {
        start(0.0f);
        AddCap(points_[0], {1, 0}, 0.0f, true);
        AddCap(points_[0], {1, 0}, 0.0f, false);
    } else if (options_.closed && n > 2) {
        for (size_t i = 0; i < n; ++i) {
            start(length);
            AddJoin(i, length);
            length += Vec2::Distance(points_[i], points_[(i + 1) % n]);
        }
        // The ring closes with a copy of its first station, placed at the full length so the
        // gradient ends at 1 on the last segment instead of running back to 0. A unit square has
        // corners at 0, 1, 2 and 3 and the copy at 4.
        Station first = stations_.front();
        first.distance = length;
        stations_.push_back(first);
    } else {
        for (size_t i = from; i < n; ++i) {
            if (i > 0) {
                length += Vec2::Distance(points_[i - 1], points_[i]);
            }
            start(length);
            if (i == 0) {
                AddCap(points_[0], (points_[1] - points_[0]).Normalized(), 0.0f, true);
            } else if (i + 1 < n) {
                AddJoin(i, length);
            } else {
                AddCap(points_[n - 1], (points_[n - 1] - points_[n - 2]).Normalized(), length, false);
            }
        }
    }
    length_ = length;
}

// A half disc: from the tip behind the start (or beyond the end) round to
// the two edges of the line.
void PolylineMesh::AddCap(Vec2 center, Vec2 d, float distance, bool start) {
    Vec2 n = Perpendicular(d);
    int steps = static_cast<int>(std::ceil((kPi * 0.5f) / kArcStep));
    for (int k = 0; k <= steps; ++k) {
        // At 0 the two offsets are the line's edges, at 90° both meet in the tip. A start cap runs
        // from tip to edges and an end cap the other way, so the stations stay in order along the
        // line.
        float phi = (kPi * 0.5f) * static_cast<float>(k) / static_cast<float>(steps);
        if (start) {
            phi = kPi * 0.5f - phi;
        }
        Vec2 along = d * (std::sin(phi) * (start ? -1.0f : 1.0f));
        Vec2 across = n * std::cos(phi);
        stations_.push_back(
            {center, (across + along) * halfWidth_, (-across + along) * halfWidth_, distance});
    }
}

// The inner edge meets at the mitre point (clamped so short segments do not
// fold over); the outer edge sweeps an arc from one segment's edge to the next.
void PolylineMesh::AddJoin(size_t i, float distance) {
    size_t n = points_.size();
    // Adding n before the step back keeps the unsigned index from going below zero at i = 0. The
    // wrap matters for closed lines only; open ones call this for inner points.
    Vec2 prev = points_[(i + n - 1) % n];
    Vec2 here = points_[i];
    Vec2 next = points_[(i + 1) % n];
    Vec2 d1 = (here - prev).Normalized();
    Vec2 d2 = (next - here).Normalized();
    Vec2 n1 = Perpendicular(d1);
    Vec2 n2 = Perpendicular(d2);
    float dot = Vec2::Dot(d1, d2);
    // cos(turn / 2), from cos(turn) without any trigonometry.
    float cosHalf = std::sqrt(std::max(0.0f, (1.0f + dot) * 0.5f));
    Vec2 bisector = (n1 + n2).Normalized();
    float shortest = std::min(Vec2::Distance(prev, here), Vec2::Distance(here, next));
    // The mitre grows with the turn: at a right angle it is 1.41 half widths. With half width 1
    // and a shortest segment of 0.5 the limit cuts it to 1.12. On a near U-turn cosHalf approaches
    // 0, so the inner edge stays on the point itself.
    float limit = std::sqrt(halfWidth_ * halfWidth_ + shortest * shortest);
    float mitre = cosHalf > 1e-3f ? std::min(halfWidth_ / cosHalf, limit) : 0.0f;
    if (dot > kMitreCos) {
        stations_.push_back({here, bisector * mitre, bisector * -mitre, distance});
        return;
    }
    // A positive turn bends towards the Perpendicular side, called left here. From (1, 0) to (0,
    // 1) the turn is +90°, so left is inner and the outer offset sweeps from (0, -1) to (1, 0),
    // times the half width.
    float turn = std::atan2(Cross(d1, d2), dot);
    bool innerIsLeft = turn > 0.0f;
    Vec2 inner = bisector * (innerIsLeft ? mitre : -mitre);
    Vec2 outerStart = (innerIsLeft ? -n1 : n1) * halfWidth_;
    int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) / kArcStep)));
    for (int k = 0; k <= steps; ++k) {
        Vec2 outer = Rotate(outerStart, turn * static_cast<float>(k) / static_cast<float>(steps));
        // Every station of the arc repeats the same inner point, so the strip fans out around it;
        // left and right must not swap or the strip would cross itself.
        stations_.push_back(innerIsLeft ? Station{here, inner, outer, distance}
                                        : Station{here, outer, inner, distance});
    }
}

Color PolylineMesh::ColorAt(const Station& station) const {
    // A one-colour line (every sprite stroke) needs no look-up along it.
    const float t = gradient_.IsSolid() || length_ <= 0.0f ? 0.0f : station.distance / length_;
    return Multiply(gradient_.Evaluate(t), options_.tint);
}

void PolylineMesh::EmitStations(size_t from) {
    auto fringe = [&](Vec2 offset) {
        float len = offset.Length();
        // Lengthens the offset along its own direction, 4.5 to 5.5 for a fringe of 1; an offset of
        // nearly zero has no direction and would divide by zero.
        return len > 1e-6f ? offset * ((len + options_.fringe) / len) : offset;
    };
    // Drops the vertices of the stations that were cut, so that vertex i * 4 still belongs to
    // station i.
    vertices_.resize(from * 4);
    vertices_.reserve(stations_.size() * 4);
    const bool solid = gradient_.IsSolid();
    std::uint32_t opaque = Pack(Multiply(gradient_.Evaluate(0.0f), options_.tint));
    for (size_t i = from; i < stations_.size(); ++i) {
        const Station& s = stations_[i];
        if (!solid) {
            opaque = Pack(ColorAt(s));
        }
        // The outer vertices keep the colour and lose only the alpha, so the edge fades out
        // without darkening.
        const std::uint32_t clear = opaque & 0x00ffffffu;
        vertices_.push_back({s.center + fringe(s.left), clear});
        vertices_.push_back({s.center + s.left, opaque});
        vertices_.push_back({s.center + s.right, opaque});
        vertices_.push_back({s.center + fringe(s.right), clear});
    }
}

// Rewrites colours only and leaves positions alone, so the first `upTo` stations must already have
// their vertices and length_ must be current.
void PolylineMesh::Recolour(size_t upTo) {
    const bool solid = gradient_.IsSolid();
    std::uint32_t opaque = Pack(Multiply(gradient_.Evaluate(0.0f), options_.tint));
    for (size_t i = 0; i < upTo; ++i) {
        if (!solid) {
            opaque = Pack(ColorAt(stations_[i]));
        }
        const std::uint32_t clear = opaque & 0x00ffffffu;
        Vertex* v = &vertices_[i * 4];
        v[0].rgba = clear;
        v[1].rgba = opaque;
        v[2].rgba = opaque;
        v[3].rgba = clear;
    }
}

std::vector<std::uint32_t> PolylineMesh::Indices() const {
    std::vector<std::uint32_t> indices;
    std::uint32_t stations = static_cast<std::uint32_t>(vertices_.size() / 4);
    // Writing s + 1 < stations also covers an empty mesh, where stations - 1 would wrap around.
    // Three stations have two gaps of six triangles, which makes 36 indices.
    for (std::uint32_t s = 0; s + 1 < stations; ++s) {
        for (std::uint32_t k = 0; k < 6; ++k) {
            std::uint32_t a = s * 4 + kStripPattern[k * 3];
            indices.insert(indices.end(),
                           {a, s * 4 + kStripPattern[k * 3 + 1], s * 4 + kStripPattern[k * 3 + 2]});
        }
    }
    return indices;
}

}  // namespace engine
