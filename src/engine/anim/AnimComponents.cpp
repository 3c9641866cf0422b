/*
 * Binds the serialized field names of three animation components to the members that hold them, so
 * templates can fill them in. The names are the contract with template data: renaming one here
 * means changing the templates too.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/AnimatorComponent.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/runtime/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Register<SkeletonAnimation>("SkeletonAnimation")
        .Field("skeleton", &SkeletonAnimation::skeletonKey_)
        .Field("initialSkin", &SkeletonAnimation::initialSkin_)
        .Field("startingAnimation", &SkeletonAnimation::startingAnimation_)
        .Field("loop", &SkeletonAnimation::startingLoop_);

    registry.Register<AnimatorComponent>("Animator").Field("controller", &AnimatorComponent::controllerKey_);

    FieldTableBuilder<SkeletonRenderer> renderer = registry.Register<SkeletonRenderer>("SkeletonRenderer");
    // The sorting fields come from the Renderer base, which needs the builder as a named object to
    // add to.
    Renderer::AddSortingFields(renderer);
}

}  // namespace engine
