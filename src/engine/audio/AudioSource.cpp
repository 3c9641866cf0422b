/*
 * Plays one main voice and a list of one-shots on the backend of an AudioSystem. The source
 * registers itself when built, and the system then drives it through Update, Remix, ApplyPause and
 * MoveFrom. Changes of volume, mute or group end in Remix, which sends a fresh MixedVolume to the
 * main voice and each one-shot. Once the system is gone system_ is null, and public calls no
 * longer reach a device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"

namespace engine {

AudioSource::AudioSource(AudioSystem& system, std::string name) : system_(&system), name_(std::move(name)) {
    system_->Register(this);
}

// A null system_ means the system went first and has already stopped the voices.
AudioSource::~AudioSource() {
    if (system_ == nullptr)
        return;
    Stop();
    system_->Unregister(this);
}

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume)) {
        Log::Error("AudioSource '" + name_ + "': volume is not a number; kept " + std::to_string(volume_));
        return;
    }
    // The running fade is dropped without calling its onDone. A NaN volume returns earlier and
    // leaves the fade running.
    fade_.reset();
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Remix();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    Remix();
}

bool AudioSource::SetOutputGroup(std::string_view group) {
    if (system_ != nullptr && !group.empty() && !system_->Mixer().HasGroup(group)) {
        Log::Error("AudioSource '" + name_ + "': no mixer group '" + std::string(group) + "'");
        return false;
    }
    group_ = std::string(group);
    Remix();
    return true;
}

float AudioSource::MixedVolume(float scale) const {
    if (mute_ || system_ == nullptr)
        return 0.0f;
    // A group boost can lift a quiet source but never past full level: 0.05 × 1 × 10 gives 0.5,
    // while 0.5 × 1 × 10 is cut to 1.
    return std::clamp(volume_ * scale * system_->Mixer().GroupGain(group_), 0.0f, 1.0f);
}

bool AudioSource::StartVoice(const std::shared_ptr<const AudioClip>& clip, bool loop, float scale,
                             VoiceId& out) {
    out = system_->Backend().Play(clip, loop, MixedVolume(scale));
    if (!out.Valid())
        return false;
    // A voice started during a pause is held at once and waits for ApplyPause to release it.
    if (paused_ || system_->IsPausedAll())
        system_->Backend().SetPaused(out, true);
    return true;
}

// Voices belong to the backend that started them: only a loop, the music,
// is worth starting again on a new one.
void AudioSource::MoveFrom(const AudioBackend& previous) {
    // Must be asked before main_ is cleared. A paused loop still counts as playing, so it moves
    // too, and StartVoice pauses it again.
    const bool looping = loop_ && clip_ && previous.IsPlaying(main_);
    main_ = {};
    oneShots_.clear();
    if (looping) {
        StartVoice(clip_, true, 1.0f, main_);
    }
}

void AudioSource::Play() {
    if (system_ == nullptr)
        return;
    if (!clip_) {
        Log::Warning("AudioSource '" + name_ + "': Play with no clip");
        return;
    }
    system_->Backend().Stop(main_);
    main_ = {};
    // paused_ has to be cleared before StartVoice, which would otherwise pause the new voice. This
    // also resumes paused one-shots, though a system-wide pause still holds.
    if (paused_)
        Resume();
    StartVoice(clip_, loop_, 1.0f, main_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (system_ == nullptr)
        return;
    if (!clip) {
        Log::Error("AudioSource '" + name_ + "': PlayOneShot with no clip");
        return;
    }
    // There is no upper limit here, as MixedVolume clamps the final product.
    const float scale = std::isnan(volumeScale) ? 1.0f : std::max(0.0f, volumeScale);
    // Update prunes the list as well, but does not run while the whole system is paused.
    ForgetEnded();
    Voice voice{{}, scale};
    if (StartVoice(clip, false, scale, voice.id))
        oneShots_.push_back(voice);
}

void AudioSource::Stop() {
    if (system_ == nullptr)
        return;
    AudioBackend& backend = system_->Backend();
    backend.Stop(main_);
    for (const Voice& voice : oneShots_) backend.Stop(voice.id);
    main_ = {};
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
    if (system_ == nullptr)
        return false;
    const AudioBackend& backend = system_->Backend();
    if (backend.IsPlaying(main_))
        return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const Voice& v) { return backend.IsPlaying(v.id); });
}

void AudioSource::Pause() {
    paused_ = true;
    ApplyPause();
}

void AudioSource::Resume() {
    paused_ = false;
    ApplyPause();
}

void AudioSource::ApplyPause() {
    if (system_ == nullptr)
        return;
    // Either pause is enough to hold the voices: Resume during a system-wide pause clears paused_,
    // yet they stay held until that pause ends.
    const bool paused = paused_ || system_->IsPausedAll();
    AudioBackend& backend = system_->Backend();
    backend.SetPaused(main_, paused);
    for (const Voice& voice : oneShots_) backend.SetPaused(voice.id, paused);
}

void AudioSource::Remix() {
    if (system_ == nullptr)
        return;
    AudioBackend& backend = system_->Backend();
    backend.SetVolume(main_, MixedVolume(1.0f));
    for (const Voice& voice : oneShots_) backend.SetVolume(voice.id, MixedVolume(voice.scale));
}

void AudioSource::FadeTo(float volume, double seconds, std::function<void()> onDone) {
    if (std::isnan(volume)) {
        Log::Error("AudioSource '" + name_ + "': fade target is not a number");
        return;
    }
    // Starts from the current volume and replaces a running fade, whose onDone is lost. The order
    // of the max arguments turns NaN seconds into 0.
    fade_ = Fade{volume_, std::clamp(volume, 0.0f, 1.0f), std::max(0.0, seconds), 0.0, std::move(onDone)};
    // A zero step finishes a fade of zero length now, so onDone can run inside FadeTo.
    StepFade(0.0);
}

void AudioSource::StepFade(double realSeconds) {
    if (!fade_)
        return;
    fade_->elapsed += realSeconds;
    // Fading from 1 to 0 over 2 s, after 0.5 s t is 0.25 and the volume 0.75. A zero duration goes
    // straight to t = 1, avoiding a division by zero.
    const double t = fade_->duration > 0.0 ? std::min(1.0, fade_->elapsed / fade_->duration) : 1.0;
    volume_ = fade_->from + static_cast<float>(t) * (fade_->to - fade_->from);
    Remix();
    if (t < 1.0)
        return;
    // The callback may start another fade or stop this source: finish first.
    std::function<void()> onDone = std::move(fade_->onDone);
    fade_.reset();
    if (onDone)
        onDone();
}

// Needs system_ to be set; both callers run only while it is.
void AudioSource::ForgetEnded() {
    const AudioBackend& backend = system_->Backend();
    std::erase_if(oneShots_, [&](const Voice& v) { return !backend.IsPlaying(v.id); });
}

void AudioSource::Update(double realSeconds) {
    ForgetEnded();
    StepFade(realSeconds);
}

}  // namespace engine
