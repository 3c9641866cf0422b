/*
 * Plays nothing but keeps the books of a real device. Play takes a channel, marks it active and
 * returns its index with a generation number; the calls that take such an id go through Find,
 * which ignores one whose sound has ended. Update adds up unpaused time and frees the channels of
 * finished sounds. An active voice always holds a clip, which Update and Newest rely on.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <utility>

namespace engine {

VoiceId NullAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
    if (!clip)
        return {};
    const int channel = FreeChannel();
    Voice& voice = voices_[static_cast<std::size_t>(channel)];
    voice.clip = clip;
    // Makes ids of the channel's earlier sounds stale: after {0, 1} stops and channel 0 is reused
    // as {0, 2}, stopping {0, 1} does nothing.
    voice.generation += 1;
    voice.active = true;
    voice.loop = loop;
    voice.paused = false;
    voice.volume = volume;
    voice.elapsed = 0.0;
    voice.order = ++started_;
    // Keeps the starting volume; later SetVolume calls do not alter the history.
    history_.push_back({clip->Name(), loop, volume});
    return {channel, voice.generation};
}

int NullAudioBackend::FreeChannel() {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].active)
            return static_cast<int>(i);
    }
    // Growing may move the voices, so no Voice pointer or reference may be kept across this call.
    voices_.emplace_back();
    return static_cast<int>(voices_.size() - 1);
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    if (voice.channel < 0 || static_cast<std::size_t>(voice.channel) >= voices_.size())
        return nullptr;
    const Voice& v = voices_[static_cast<std::size_t>(voice.channel)];
    return v.active && v.generation == voice.generation ? &v : nullptr;
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->active = false;
        v->clip.reset();
    }
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice))
        v->volume = volume;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = Find(voice))
        v->paused = paused;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

void NullAudioBackend::Update(double realSeconds) {
    for (Voice& v : voices_) {
        if (!v.active || v.paused)
            continue;
        v.elapsed += realSeconds;
        // A looping sound never ends by itself, only through Stop.
        if (!v.loop && v.elapsed >= v.clip->LengthSeconds()) {
            v.active = false;
            v.clip.reset();
        }
    }
}

std::vector<std::string> NullAudioBackend::PlayedNames() const {
    std::vector<std::string> names;
    for (const Played& p : history_) names.push_back(p.clip);
    return names;
}

const NullAudioBackend::Voice* NullAudioBackend::Newest(std::string_view clip) const {
    const Voice* newest = nullptr;
    for (const Voice& v : voices_) {
        // Channels are reused, so a higher index does not mean a newer sound; the start order
        // decides.
        if (v.active && v.clip->Name() == clip && (newest == nullptr || v.order > newest->order))
            newest = &v;
    }
    return newest;
}

float NullAudioBackend::VolumeOf(std::string_view clip) const {
    const Voice* v = Newest(clip);
    return v ? v->volume : 0.0f;
}

bool NullAudioBackend::IsPaused(std::string_view clip) const {
    const Voice* v = Newest(clip);
    return v != nullptr && v->paused;
}

int NullAudioBackend::PlayingCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

}  // namespace engine
