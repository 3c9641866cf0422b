/*
 * Finds the SkeletonAnimation on the same object and emits its posed skeleton through the object's
 * world transform. The animation is looked up on each draw, so no pointer to it can go stale
 * between frames.
 */
#include "engine/anim/SkeletonRenderer.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/internal/SkeletonDrawCommands.h"
#include "engine/runtime/GameObject.h"

namespace engine {

void SkeletonRenderer::Draw(DrawList& list) const {
    auto* animation = Object().GetComponent<SkeletonAnimation>();
    // GetSkeleton is null until an Initialize has succeeded.
    if (!IsActiveAndEnabled() || !animation || !animation->GetSkeleton()) {
        return;
    }
    const Transform& transform = GetTransform();
    Affine2 toWorld = Affine2::FromPose(transform.Position(), transform.Rotation(), transform.LossyScale());
    SkeletonDrawCommands::Emit(*animation->GetSkeleton(), toWorld, list, SortingLayer(), OrderInLayer(),
                               DrawSpace::World);
}

}  // namespace engine
