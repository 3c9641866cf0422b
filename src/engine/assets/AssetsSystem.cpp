/*
 * Completes the store's finished loads at each frame start, on the calling thread.
 */
#include "engine/assets/AssetsSystem.h"

#include "engine/assets/ResourceStore.h"

namespace engine {

void AssetsSystem::FrameStart() {
    store_.CompleteFinished();
}

}  // namespace engine
