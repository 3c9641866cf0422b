#include "engine/anim/SkeletonRenderer.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDrawCommands.h"
#include "engine/anim/SkeletonShapeBuilder.h"
#include "engine/runtime/GameObject.h"

namespace engine {

void SkeletonRenderer::Draw(DrawList& list) const {
    auto* animation = Object().GetComponent<SkeletonAnimation>();
    if (!IsActiveAndEnabled() || !animation || !animation->GetSkeleton()) {
        return;
    }
    const Transform& transform = GetTransform();
    Affine2 toWorld = Affine2::FromPose(transform.Position(), transform.Rotation(), transform.LossyScale());
    SkeletonShapeBuilder::Build(*animation->GetSkeleton(), toWorld, posed_);
    SkeletonDrawCommands::Emit(posed_, list, SortingLayer(), OrderInLayer(), DrawSpace::World);
}

}  // namespace engine
