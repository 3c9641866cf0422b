#pragma once

#include <filesystem>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ContentLoadResult.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

// The skeletons and animator controllers that templates name by content
// key ("skeletons/men", "skeletons/character.animator"), read once per key
// and shared by every instance in the process, across worlds: the data is
// immutable once loaded. The app (and each test) sets the content root
// before the first template with a skeleton wakes; until then every lookup
// fails with an error. Lookups lock, so a worker thread may warm the cache.
class SkeletonContentCache {
public:
    static void SetContentRoot(const std::filesystem::path& root);

    // The loaded data, or no data and an error naming the key, the file and the reason.
    static ContentLoadResult<SkeletonData> Skeleton(std::string_view key);
    static ContentLoadResult<AnimatorController> Controller(std::string_view key);

    // Forgets everything read (content edited on disk); holders keep theirs.
    static void Clear();
};

}  // namespace engine
