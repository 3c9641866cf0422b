/*
 * Plays clips on the SDL audio device, either on mixer channels or through the single music
 * stream. Open brings up SDL audio and then the mixer, and the destructor takes them down in
 * reverse. Play picks the route and returns a channel with a generation; the other calls compare
 * that pair with the current one, so an id whose channel has been given to a newer sound does
 * nothing. Converted chunks stay in chunks_ until the backend goes.
 */
#include "engine/audio/internal/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kFirstChannelCount = 16;
constexpr int kMostChannels = 256;
bool g_open = false;  // SDL_mixer has one device per process

int MixVolume(float volume) {
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64 and values outside 0..1 land on 0 or 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

void SdlMixerBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& whyNot, bool simulateFailure) {
    if (simulateFailure) {
        whyNot = "device opening disabled";
        return nullptr;
    }
    if (g_open) {
        whyNot = "the audio device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        // The text is copied before the subsystem is shut down, as later SDL calls may replace it.
        // The shutdown pairs with the successful init above.
        whyNot = std::string("Mix_OpenAudio: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    g_open = true;
    return std::make_unique<SdlMixerBackend>(Key{});
}

SdlMixerBackend::SdlMixerBackend(Key) : streams_(MusicStream::DeviceFits()) {
    // Sized by what the mixer reports it allocated, so each index of generations_ is a real
    // channel.
    generations_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannelCount)), 0);
}

SdlMixerBackend::~SdlMixerBackend() {
    // The stream goes first, so the mixer thread no longer calls into stream_, and the channels
    // are halted before their chunks are freed.
    stream_.Stop();
    Mix_HaltChannel(-1);
    chunks_.clear();  // chunks must go before the device closes
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end())
        return it->second.chunk.get();
    const std::vector<std::uint8_t> wav = clip->ToWav();
    // The mixer decodes into memory of its own and, given the 1, closes the SDL_RWops itself, so
    // `wav` need only live until this returns.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (chunk == nullptr) {
        Log::Error("Audio: could not load clip '" + clip->Name() + "': " + Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(clip.get(), LoadedClip{clip, std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk)});
    return chunk;
}

// Picks the channel ourselves so its volume is set before the sound starts.
int SdlMixerBackend::FreeChannel() {
    for (std::size_t i = 0; i < generations_.size(); ++i) {
        // Mix_Playing counts a paused channel as playing, so a paused sound does not lose its
        // channel.
        if (Mix_Playing(static_cast<int>(i)) == 0)
            return static_cast<int>(i);
    }
    const int count = static_cast<int>(generations_.size());
    if (count >= kMostChannels)
        return -1;
    // Doubling goes 16, 32, 64, 128, 256. The old count is the index of the first new channel:
    // with 16 busy, 32 are allocated and channel 16 is returned.
    generations_.resize(static_cast<std::size_t>(Mix_AllocateChannels(count * 2)), 0);
    return count;
}

VoiceId SdlMixerBackend::PlayStream(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
    stream_.Start(clip, loop, volume);
    // kStreamChannel is 1 << 20, far above kMostChannels, so a stream id cannot equal a channel
    // id. The raised generation makes ids of earlier streams stale.
    return {kStreamChannel, ++streamGeneration_};
}

VoiceId SdlMixerBackend::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
    if (!clip)
        return {};
    // One music track plays at a time; a second one takes a channel, made
    // whole for it.
    const bool longLoop = loop && clip->LengthSeconds() >= kStreamFromSeconds;
    // A paused stream still counts as playing, so a new track does not push it out but takes a
    // channel.
    if (streams_ && (longLoop || clip->Score()) && !stream_.IsPlaying()) {
        return PlayStream(clip, loop, volume);
    }
    Mix_Chunk* chunk = ChunkFor(clip);
    if (chunk == nullptr)
        return {};
    const int channel = FreeChannel();
    if (channel < 0) {
        Log::Warning("Audio: every channel is busy; '" + clip->Name() + "' was not played");
        return {};
    }
    Mix_Volume(channel, MixVolume(volume));
    // The mixer takes -1 as endless looping and 0 as playing once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Error("Audio: could not play '" + clip->Name() + "': " + Mix_GetError());
        return {};
    }
    std::uint32_t& generation = generations_[static_cast<std::size_t>(channel)];
    // Raised only once the sound has started. If channel 3 first gives {3, 1}, its next sound
    // gives {3, 2}, and Owns then refuses the older id.
    generation += 1;
    return {channel, generation};
}

bool SdlMixerBackend::Owns(VoiceId voice) const {
    // True also for a stream that has ended, as long as no newer one has started; IsPlaying tells
    // the two apart.
    if (IsStream(voice))
        return true;
    return voice.channel >= 0 && static_cast<std::size_t>(voice.channel) < generations_.size() &&
           generations_[static_cast<std::size_t>(voice.channel)] == voice.generation;
}

void SdlMixerBackend::Stop(VoiceId voice) {
    if (IsStream(voice)) {
        stream_.Stop();
    } else if (Owns(voice)) {
        Mix_HaltChannel(voice.channel);
    }
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    if (IsStream(voice)) {
        stream_.SetVolume(volume);
    } else if (Owns(voice)) {
        Mix_Volume(voice.channel, MixVolume(volume));
    }
}

void SdlMixerBackend::SetPaused(VoiceId voice, bool paused) {
    // Drops stale and finished ids before either route, so pausing an old id cannot touch the
    // sound that now has its channel.
    if (!IsPlaying(voice))
        return;
    if (IsStream(voice)) {
        stream_.SetPaused(paused);
        return;
    }
    if (paused) {
        Mix_Pause(voice.channel);
    } else {
        Mix_Resume(voice.channel);
    }
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    if (IsStream(voice))
        return stream_.IsPlaying();
    return Owns(voice) && Mix_Playing(voice.channel) != 0;
}

float SdlMixerBackend::VolumeOf(VoiceId voice) const {
    if (!IsPlaying(voice))
        return 0.0f;
    if (IsStream(voice))
        return stream_.Volume();
    // A volume of -1 asks for the current value without changing it; 64 comes back as 0.5.
    return static_cast<float>(Mix_Volume(voice.channel, -1)) / MIX_MAX_VOLUME;
}

}  // namespace engine
