#pragma once

namespace engine {

// SDL_mixer, opened when the sound device is first opened instead of linked
// in: it brings libraries of codecs and synthesisers (FluidSynth, GLib,
// JACK...) that, loaded at exec, cost every start, windowed or headless,
// about 8 ms before main. The Mix_* calls the engine makes are defined in
// MixerLibrary.cpp and forwarded to the library.
class MixerLibrary {
public:
    // The library's handle, opened at the first call; null when it could
    // not be opened, with the reason in Error().
    static void* Handle();
    static const char* Error();
};

}  // namespace engine
