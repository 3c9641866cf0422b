#pragma once

#include <vector>

#include "engine/anim/Attachment.h"
#include "engine/render/DrawList.h"

namespace engine {

// Turns posed skeleton shapes into draw commands: a fill becomes a polygon
// (followed by its outline, if it has one), a stroke a polyline with round
// joins. The points are already in the target space, so the commands carry
// no transform of their own.
class SkeletonDrawCommands {
public:
    static void Emit(const std::vector<AttachmentShape>& shapes, DrawList& list, int layer, int order,
                     DrawSpace space);
};

}  // namespace engine
