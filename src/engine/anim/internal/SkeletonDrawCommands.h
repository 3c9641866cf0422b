#pragma once

#include "engine/render/DrawList.h"
#include "engine/runtime/Affine2.h"

namespace engine {

class Skeleton;

// Turns what a skeleton shows into draw commands, back to front: each
// attachment one sprite placed by its bone and tinted by its slot's colour,
// so a posed character costs a few pictures instead of hundreds of
// outline triangles.
class SkeletonDrawCommands {
public:
    static void Emit(const Skeleton& skeleton, const Affine2& toTarget, DrawList& list, int layer, int order,
                     DrawSpace space);
};

}  // namespace engine
