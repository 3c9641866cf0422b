#pragma once

#include <string>
#include <string_view>

#include "engine/anim/ContentLoadResult.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

// Reads a skeleton file (format: content/skeletons/README.md). Malformed data
// is refused whole: the result carries no data and an error naming the file,
// the JSON path and the reason, which is also logged.
class SkeletonJsonLoader {
public:
    static ContentLoadResult<SkeletonData> LoadFile(const std::string& path);
    // `source` names the text in errors (usually its file path).
    static ContentLoadResult<SkeletonData> LoadText(std::string_view text, const std::string& source);
};

}  // namespace engine
