#pragma once

namespace engine {

class ComponentRegistry;

// Makes the audio components available to templates: "AudioSource"
// (clip, loop, volume, mute, outputGroup, playOnAwake; see AudioSourceComponent).
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
