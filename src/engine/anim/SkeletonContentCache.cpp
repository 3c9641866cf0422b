/*
 * Holds one process-wide cache for skeletons and one for animator controllers, and forwards
 * lookups to the matching one. Root changes and clearing go to both, so the two stay on the same
 * content.
 */
#include "engine/anim/SkeletonContentCache.h"

#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/anim/SkeletonJsonLoader.h"
#include "engine/anim/internal/ContentCache.h"

namespace engine {
namespace {

ContentCache<SkeletonData>& Skeletons() {
    // Built on the first call, which C++ guarantees to happen once even with several threads, so
    // no start-up order matters.
    static ContentCache<SkeletonData> cache(&SkeletonJsonLoader::LoadFile);
    return cache;
}

ContentCache<AnimatorController>& Controllers() {
    static ContentCache<AnimatorController> cache(&AnimatorControllerLoader::LoadFile);
    return cache;
}

}  // namespace

void SkeletonContentCache::SetContentRoot(const std::filesystem::path& root) {
    Skeletons().SetRoot(root);
    Controllers().SetRoot(root);
}

ContentLoadResult<SkeletonData> SkeletonContentCache::Skeleton(std::string_view key) {
    return Skeletons().Get(key);
}

ContentLoadResult<AnimatorController> SkeletonContentCache::Controller(std::string_view key) {
    return Controllers().Get(key);
}

void SkeletonContentCache::Clear() {
    Skeletons().Clear();
    Controllers().Clear();
}

}  // namespace engine
