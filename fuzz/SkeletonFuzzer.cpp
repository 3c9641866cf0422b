// A skeleton (bones, slots, skins, animations) and an animator controller
// read from the same bytes.

#include "FuzzInput.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/anim/SkeletonJsonLoader.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetQuiet(true);
        return true;
    }();
    (void)quiet;
    engine::SkeletonJsonLoader::LoadText(fuzz::Text(data, size), "fuzz.json");
    engine::AnimatorControllerLoader::LoadText(fuzz::Text(data, size), "fuzz.animator.json");
    return 0;
}
