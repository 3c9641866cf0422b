/*
 * Passes the registry to AudioSourceComponent, which adds its own type and fields.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSourceComponent.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
    AudioSourceComponent::Register(registry);
}

}  // namespace engine
