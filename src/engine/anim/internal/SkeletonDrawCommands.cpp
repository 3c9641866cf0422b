/*
 * Walks the slots in order and adds one sprite for each visible attachment. All share the same
 * layer and order, so only the sequence of the Add calls carries the back-to-front order.
 */
#include "engine/anim/internal/SkeletonDrawCommands.h"

#include "engine/anim/Skeleton.h"

namespace engine {

void SkeletonDrawCommands::Emit(const Skeleton& skeleton, const Affine2& toTarget, DrawList& list, int layer,
                                int order, DrawSpace space) {
    for (size_t s = 0; s < skeleton.Slots().size(); ++s) {
        const Attachment* attachment = skeleton.SlotAttachment(s);
        const Slot& slot = skeleton.Slots()[s];
        if (!attachment || attachment->picture.IsEmpty() || slot.color.a <= 0.0f) {
            continue;
        }
        const Affine2 placement = toTarget.Then(skeleton.Bones()[static_cast<size_t>(slot.data->bone)].world);
        // The sprite points at the attachment's picture, so the attachment must outlive the use of
        // the list.
        list.Add(SpriteShape{&attachment->picture, {}, placement}, layer, order, space).tint = slot.color;
    }
}

}  // namespace engine
