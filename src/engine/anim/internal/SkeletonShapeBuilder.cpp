/*
 * Build walks the slots in order and writes the shapes of each visible attachment, moved by bone
 * and target transform, into a reused vector. Bounds poses the same shapes in skeleton space and
 * grows a box around them. FitIntoRect turns such a box into a transform that can serve as Build's
 * target.
 */
#include "engine/anim/internal/SkeletonShapeBuilder.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"

namespace engine {

namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void SkeletonShapeBuilder::PoseShape(const AttachmentShape& shape, const Affine2& transform, Color tint,
                                     AttachmentShape& out) {
    out.kind = shape.kind;
    out.points.resize(shape.points.size());
    for (size_t i = 0; i < shape.points.size(); ++i) {
        out.points[i] = transform.Apply(shape.points[i]);
    }
    out.color = Multiply(shape.color, tint);
    out.outlineColor = Multiply(shape.outlineColor, tint);
    out.width = shape.width * transform.MeanScale();
    out.closed = shape.closed;
}

void SkeletonShapeBuilder::Build(const Skeleton& skeleton, const Affine2& toTarget,
                                 std::vector<AttachmentShape>& out) {
    size_t count = 0;
    for (size_t s = 0; s < skeleton.Slots().size(); ++s) {
        const Attachment* attachment = skeleton.SlotAttachment(s);
        const Slot& slot = skeleton.Slots()[s];
        if (!attachment || slot.color.a <= 0.0f) {
            continue;
        }
        Affine2 transform = toTarget.Then(skeleton.Bones()[static_cast<size_t>(slot.data->bone)].world);
        for (const AttachmentShape& shape : attachment->shapes) {
            // The vector grows only when this frame needs more shapes than it holds; otherwise an
            // old element is overwritten and its point storage reused.
            if (out.size() <= count) {
                out.emplace_back();
            }
            PoseShape(shape, transform, slot.color, out[count++]);
        }
    }
    // Drops shapes left from an earlier call that had more of them.
    out.resize(count);
}

bool SkeletonShapeBuilder::Bounds(const Skeleton& skeleton, Vec2& min, Vec2& max) {
    std::vector<AttachmentShape> shapes;
    Build(skeleton, Affine2{}, shapes);
    bool any = false;
    for (const AttachmentShape& shape : shapes) {
        // Half the line width lies on each side of a point: width 2 at (0, 0) covers (-1, -1) to
        // (1, 1).
        float margin = shape.width * 0.5f;
        for (Vec2 p : shape.points) {
            Vec2 lo = p - Vec2{margin, margin};
            Vec2 hi = p + Vec2{margin, margin};
            // The first point sets the box outright, so the caller's initial values do not matter;
            // with no points they stay untouched.
            min = any ? Vec2{std::min(min.x, lo.x), std::min(min.y, lo.y)} : lo;
            max = any ? Vec2{std::max(max.x, hi.x), std::max(max.y, hi.y)} : hi;
            any = true;
        }
    }
    return any;
}

Affine2 SkeletonShapeBuilder::FitIntoRect(Vec2 min, Vec2 max, float x, float y, float w, float h) {
    Vec2 size = max - min;
    // The smaller ratio wins so both sides fit: a 2 by 4 box in a 100 by 100 rectangle gives
    // min(50, 25) = 25. A side of zero length counts as ratio 1, which avoids the division and
    // limits the scale to 1.
    float scale = std::min(size.x > 0 ? w / size.x : 1.0f, size.y > 0 ? h / size.y : 1.0f);
    // For the box (-1, 0) to (1, 4) in that rectangle at (0, 0), the offsets are 50 and 100: the
    // point (0, 0) lands at (50, 100) and (0, 4) at (50, 0).
    float centerX = (min.x + max.x) * 0.5f;
    // x' = x + w/2 + (px - centerX)·s ; y' = y + h - (py - min.y)·s
    return {scale, 0.0f, 0.0f, -scale, x + w * 0.5f - centerX * scale, y + h + min.y * scale};
}

}  // namespace engine
