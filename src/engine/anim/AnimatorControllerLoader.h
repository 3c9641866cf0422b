#pragma once

#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ContentLoadResult.h"

namespace engine {

// Reads an animation state machine file (format: content/skeletons/README.md).
// Malformed data is refused whole, with the file, the JSON path and the
// reason in the result and in the log.
class AnimatorControllerLoader {
public:
    static ContentLoadResult<AnimatorController> LoadFile(const std::string& path);
    static ContentLoadResult<AnimatorController> LoadText(std::string_view text, const std::string& source);
};

}  // namespace engine
