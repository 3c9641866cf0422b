/*
 * Measures a skeleton's setup pose and draws the live pose through the transform that fits those
 * bounds into the target. The bounds are cached under the data and skin name; the transform is
 * made anew on each draw, so the target may move or change size freely.
 */
#include "engine/anim/SkeletonPortrait.h"

#include "engine/anim/Skeleton.h"
#include "engine/anim/internal/SkeletonDrawCommands.h"
#include "engine/anim/internal/SkeletonShapeBuilder.h"

namespace engine {

void SkeletonPortrait::Fit(const Skeleton& skeleton) {
    fittedData_ = skeleton.DataPtr();
    fittedSkin_ = skeleton.SkinName();
    // A fresh skeleton is measured, so the caller's keeps its current pose.
    Skeleton setup(skeleton.DataPtr());
    if (const Skin* skin = skeleton.GetSkin()) {
        setup.SetSkin(*skin);
    }
    // With nothing to measure, a box 1 wide and 1 tall standing on y 0 keeps the fit from having
    // no size.
    if (!SkeletonShapeBuilder::Bounds(setup, min_, max_)) {
        min_ = {-0.5f, 0.0f};
        max_ = {0.5f, 1.0f};
    }
}

void SkeletonPortrait::Draw(const Skeleton& skeleton, const Rect& target, DrawList& list, int layer,
                            int order) {
    if (fittedData_ != skeleton.DataPtr() || fittedSkin_ != skeleton.SkinName()) {
        Fit(skeleton);
    }
    Affine2 toScreen = SkeletonShapeBuilder::FitIntoRect(min_, max_, target.x, target.y, target.w, target.h);
    SkeletonDrawCommands::Emit(skeleton, toScreen, list, layer, order, DrawSpace::Screen);
}

}  // namespace engine
