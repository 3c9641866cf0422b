/*
 * Forwards each Mix_* call the engine makes to the function of the same name in the SDL_mixer
 * shared library, which is opened with dlopen at first use. The handle and the error text live in
 * one function-local static that the wrappers reach through MixerLibrary. Each wrapper looks its
 * target up once, keeps the pointer in a static of its own, and returns a fixed fallback when
 * there is none.
 */
#include "engine/audio/internal/MixerLibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <string>

namespace engine {
namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

struct Opened {
    void* handle = nullptr;
    std::string error;
};

Opened Open() {
    Opened opened;
    // RTLD_NOW resolves the library's symbols here, so a broken install fails with a reason now
    // and not at some later call.
    opened.handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (opened.handle == nullptr) {
        // dlerror may return null, and appending a null pointer to a std::string is undefined,
        // hence the stand-by text.
        const char* why = dlerror();
        opened.error = std::string(kLibrary) + " could not be opened: " + (why ? why : "unknown reason");
    }
    return opened;
}

const Opened& Library() {
    // Initialised once, even with several threads calling. A failed open is kept too, so it is not
    // tried again in this process.
    static const Opened library = Open();
    return library;
}

// The function `name` of the library, or null when it is not open.
template <class Fn>
Fn Find(const char* name) {
    // Searching through the handle finds the library's own function. A search of the global scope
    // could find the wrapper of the same name below, which would then call itself.
    void* handle = MixerLibrary::Handle();
    return handle != nullptr ? reinterpret_cast<Fn>(dlsym(handle, name)) : nullptr;
}

}  // namespace

void* MixerLibrary::Handle() {
    return Library().handle;
}

const char* MixerLibrary::Error() {
    return Library().error.c_str();
}

}  // namespace engine

// The engine's calls, each found once. Without the library only opening
// the device is ever called (it fails with the reason); the others are
// called on an open device alone.
#define LOOLINE_MIXER_CALL(name, fallback, ...)                    \
    static const auto call = engine::Find<decltype(&name)>(#name); \
    return call != nullptr ? call(__VA_ARGS__) : fallback

extern "C" {

int SDLCALL Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    if (engine::MixerLibrary::Handle() == nullptr) {
        // Mix_GetError reads SDL's error text, so the caller sees why the library did not open.
        // The "%s" keeps a percent sign in the reason from being taken as a format.
        SDL_SetError("%s", engine::MixerLibrary::Error());
        return -1;
    }
    LOOLINE_MIXER_CALL(Mix_OpenAudio, -1, frequency, format, channels, chunksize);
}
void SDLCALL Mix_CloseAudio(void) {
    // void() gives both arms of the macro's conditional the type void, so one macro serves
    // functions with and without a result.
    LOOLINE_MIXER_CALL(Mix_CloseAudio, void());
}
int SDLCALL Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
    LOOLINE_MIXER_CALL(Mix_QuerySpec, 0, frequency, format, channels);
}
int SDLCALL Mix_AllocateChannels(int count) {
    LOOLINE_MIXER_CALL(Mix_AllocateChannels, 0, count);
}
Mix_Chunk* SDLCALL Mix_LoadWAV_RW(SDL_RWops* source, int freeSource) {
    LOOLINE_MIXER_CALL(Mix_LoadWAV_RW, nullptr, source, freeSource);
}
void SDLCALL Mix_FreeChunk(Mix_Chunk* chunk) {
    LOOLINE_MIXER_CALL(Mix_FreeChunk, void(), chunk);
}
int SDLCALL Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    LOOLINE_MIXER_CALL(Mix_PlayChannel, -1, channel, chunk, loops);
}
int SDLCALL Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) {
    LOOLINE_MIXER_CALL(Mix_PlayChannelTimed, -1, channel, chunk, loops, ticks);
}
int SDLCALL Mix_HaltChannel(int channel) {
    LOOLINE_MIXER_CALL(Mix_HaltChannel, 0, channel);
}
int SDLCALL Mix_Playing(int channel) {
    LOOLINE_MIXER_CALL(Mix_Playing, 0, channel);
}
int SDLCALL Mix_Volume(int channel, int volume) {
    LOOLINE_MIXER_CALL(Mix_Volume, 0, channel, volume);
}
void SDLCALL Mix_Pause(int channel) {
    LOOLINE_MIXER_CALL(Mix_Pause, void(), channel);
}
void SDLCALL Mix_Resume(int channel) {
    LOOLINE_MIXER_CALL(Mix_Resume, void(), channel);
}
void SDLCALL Mix_HookMusic(void(SDLCALL* mix)(void* userData, Uint8* stream, int length), void* userData) {
    LOOLINE_MIXER_CALL(Mix_HookMusic, void(), mix, userData);
}

}  // extern "C"
