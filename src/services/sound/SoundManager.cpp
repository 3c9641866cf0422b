/*
 * Owns the game's audio sources and turns play, stop and settings requests into calls on them.
 * Awake finds the audio system and clip store and builds the sources; Start applies the stored
 * settings and listens for their change events. A request then goes from an enum value or a named
 * method to a SoundData field, from its name to a clip, and on to a source. Mixer groups add a
 * level in decibels to each source's own volume and mute. Sources exist only after Awake, so
 * playing must wait for it.
 */
#include "services/sound/SoundManager.h"

#include "core/EventCallback.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "engine/audio/AudioWorldSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/platform/Random.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenSystem.h"
#include "services/sound/GameSounds.h"
#include "services/sound/SoundData.h"

namespace {

constexpr const char* kMusicGroup = "BGM";
constexpr const char* kMusicParameter = "BGMVol";
constexpr const char* kFxGroup = "FX";
constexpr const char* kFxParameter = "FXVol";
constexpr float kFxVolumeOn = 0.5f;
constexpr double kMusicFadeSeconds = 1.0;

constexpr std::string_view kSoundSettingKey = "sound_setting";
constexpr std::string_view kMusicSettingKey = "music_setting";
constexpr std::string_view kOnVibrationKey = "OnVibration";

// The enum value is the index, so the names must stand in the enum's order; a value past the end
// gives "?".
const char* NameOf(GameSound sound) {
    static constexpr const char* names[] = {
        "BGM", "Footstep", "Spin",    "Lobby", "ClockTick",   "RewardClick",  "Oof",       "Punch",
        "Wow", "Ding",     "Running", "Fart",  "CollectCoin", "CollectCoin1", "SubwayCoin"};
    const auto index = static_cast<std::size_t>(sound);
    return index < std::size(names) ? names[index] : "?";
}

// Adds the group only when absent, because the world's mixer may already have it.
void EnsureGroup(engine::AudioMixer& mixer, const char* group, const char* parameter) {
    if (!mixer.HasGroup(group)) {
        mixer.AddGroup(group, parameter);
    }
}

}  // namespace

// ---- [SECTION] life cycle ------------------------------------------------------

void SoundManager::Awake() {
    // A second manager removes its object and returns before making any sources; Start knows it by
    // the empty bgMusic.
    if (s_instance && s_instance != this) {
        GetWorld().Destroy(Object());
        return;
    }
    s_instance = this;
    GetWorld().DontDestroyOnLoad(Object());
    // Must come before CreateSources, which constructs the sources on the audio system found here.
    ConnectAudio();
    CreateSources();
}

void SoundManager::Start() {
    if (!bgMusic) {
        return;  // a refused second manager, on its way out
    }
    // Applied once directly, so the stored settings take effect without waiting for an event.
    SettingFxSound(SoundSetting());
    SettingMusic(MusicSetting());
    isPlayFootStep = false;
    EventManager::StartListening(EventConstants::UPDATE_VOL_MUSIC,
                                 EventCallback(this, &SoundManager::OnUpdateVolMusicSetting));
    EventManager::StartListening(EventConstants::UPDATE_VOL_SOUND,
                                 EventCallback(this, &SoundManager::OnUpdateVolSoundSetting));
    listening_ = true;
}

void SoundManager::Update() {
    // The world's audio system is advanced by the world; the private one by us.
    if (silentAudio_) {
        // Unscaled time keeps the private system advancing while game time is slowed or stopped.
        silentAudio_->Update(GetWorld().Time().UnscaledDeltaTime());
    }
}

void SoundManager::OnDisable() {
    // Nothing to remove if Start never subscribed or this has already run. StopListening gets the
    // same object and method pairs as StartListening, so that the entries can be matched.
    if (!listening_) {
        return;
    }
    listening_ = false;
    EventManager::StopListening(EventConstants::UPDATE_VOL_MUSIC,
                                EventCallback(this, &SoundManager::OnUpdateVolMusicSetting));
    EventManager::StopListening(EventConstants::UPDATE_VOL_SOUND,
                                EventCallback(this, &SoundManager::OnUpdateVolSoundSetting));
}

void SoundManager::OnDestroy() {
    // A refused second manager comes through here too and must leave the real instance in place.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

// Takes the world's audio system when there is one, otherwise builds a private one on a silent
// backend with its own clips. Both pointers are set either way, so later code uses them without a
// null check. They own nothing; in the second case the unique_ptr members keep their targets
// alive.
void SoundManager::ConnectAudio() {
    if (auto* system = GetWorld().GetSystem<engine::AudioWorldSystem>()) {
        audio_ = &system->Audio();
        clips_ = &system->Clips();
    } else {
        silentAudio_ = std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>());
        ownClips_ = std::make_unique<engine::ClipSynth>(GameSounds::Recipes());
        audio_ = silentAudio_.get();
        clips_ = ownClips_.get();
    }
    EnsureGroup(audio_->Mixer(), kMusicGroup, kMusicParameter);
    EnsureGroup(audio_->Mixer(), kFxGroup, kFxParameter);
}

void SoundManager::CreateSources() {
    auto make = [this](const char* name, const char* group) {
        auto source = std::make_unique<engine::AudioSource>(*audio_, name);
        source->SetOutputGroup(group);
        return source;
    };
    // Separate sources let the music, the running loop and the button click be stopped or left
    // alone independently of fxSound.
    bgMusic = make("bgMusic", kMusicGroup);
    fxSound = make("fxSound", kFxGroup);
    fxSoundRunning = make("fxSoundRunning", kFxGroup);
    clockTickFast = make("clockTickFast", kFxGroup);
    coffinSource = make("coffinSource", kFxGroup);
}

// ---- [SECTION] clips ---------------------------------------------------------------

const SoundData& SoundManager::Data() {
    // Looks on each call until the object has a SoundData, then keeps it. Until then one default
    // instance is made and reused, and an authored component still takes over if it appears later.
    if (!soundData) {
        soundData.Reset(Object().GetComponent<SoundData>());
    }
    if (soundData) {
        return *soundData;
    }
    if (!defaultData_) {
        defaultData_ = std::make_unique<SoundData>();
    }
    return *defaultData_;
}

std::shared_ptr<const engine::AudioClip> SoundManager::Clip(const std::string& name) {
    return clips_->Get(name);
}

// Takes a pointer to member, so the field is read at play time, authored or default:
// &SoundData::AudioWin gives the name "Win" by default.
std::shared_ptr<const engine::AudioClip> SoundManager::ClipOf(const std::string SoundData::*field) {
    return Clip(Data().*field);
}

void SoundManager::OneShot(const std::string SoundData::*field, engine::AudioSource& source) {
    if (auto clip = ClipOf(field)) {
        source.PlayOneShot(clip);
    }
}

void SoundManager::ReportOutOfRange(const char* operation, const char* valueName) {
    engine::Log::Error(std::string(operation) + ": " + valueName + " is out of range: it has no sound");
}

void SoundManager::ReportUnsupported(const std::type_info& type, long long value) {
    engine::Log::Error(engine::ComponentRegistry::Global().NameOf(type) + "(" + std::to_string(value) +
                       ") is not supported");
}

// ---- [SECTION] effects by value -------------------------------------------------------

void SoundManager::PlayFxSound(LevelResult soundEnum) {
    switch (soundEnum) {
        case LevelResult::Win:
            PlaySoundWinCrewmate();
            return;
        case LevelResult::Lose:
            PlaySoundLose();
            return;
        case LevelResult::NotDecided:
            break;
    }
    ReportOutOfRange("PlayFxSound", "LevelResult.NotDecided");
}

void SoundManager::PlayFxSound(GameSound soundEnum) {
    switch (soundEnum) {
        case GameSound::BGM: {
            static engine::Random random;
            // PlayBGM checks the drawn index again and logs one outside the list.
            PlayBGM(random.Range(0, static_cast<int>(Data().AudioBgs.size())));
            return;
        }
        case GameSound::Footstep:
            PlayFootStep();
            return;
        case GameSound::Oof:
            OneShot(&SoundData::AudioOOf, *fxSound);
            return;
        case GameSound::Punch:
            OneShot(&SoundData::AudioPunch, *fxSound);
            return;
        case GameSound::Wow:
            OneShot(&SoundData::AudioWow, *fxSound);
            return;
        case GameSound::Ding:
            OneShot(&SoundData::DingSound, *fxSound);
            return;
        case GameSound::Fart:
            OneShot(&SoundData::AudioFart, *fxSound);
            return;
        case GameSound::CollectCoin:
            OneShot(&SoundData::AudioCollectCoin, *fxSound);
            return;
        case GameSound::CollectCoin1:
            OneShot(&SoundData::AudioCollectCoin1, *fxSound);
            return;
        case GameSound::SubwayCoin:
            OneShot(&SoundData::SubwayCoin, *fxSound);
            return;
        case GameSound::Running:
            PlayRunningSound(ClipOf(&SoundData::AudioRunning));
            return;
        // These values have no sound here and leave the switch for the error below.
        case GameSound::Spin:
        case GameSound::Lobby:
        case GameSound::ClockTick:
        case GameSound::RewardClick:
            break;
    }
    ReportOutOfRange("PlayFxSound", NameOf(soundEnum));
}

void SoundManager::PlayFxSound(TypeSoundIngame /*soundEnum*/) {}

void SoundManager::PlayFxSound(std::shared_ptr<const engine::AudioClip> clip) {
    PlayFxSound(std::move(clip), *fxSound);
}

void SoundManager::PlayFxSound(std::shared_ptr<const engine::AudioClip> clip,
                               engine::AudioSource& audioSource) {
    if (clip) {
        audioSource.PlayOneShot(std::move(clip));
    }
}

void SoundManager::StopSound(GameSound soundEnum) {
    switch (soundEnum) {
        case GameSound::BGM:
        case GameSound::Lobby: {
            engine::AudioSource* music = bgMusic.get();
            // Stops only when the one-second fade has reached silence; an immediate Stop would cut
            // the music off and leave no fade to hear.
            music->FadeTo(0.0f, kMusicFadeSeconds, [music] { music->Stop(); });
            return;
        }
        case GameSound::Footstep:
            StopFootStep();
            return;
        case GameSound::Spin:
        case GameSound::ClockTick:
        case GameSound::RewardClick:
            // Acts on the whole shared source, not on one effect.
            fxSound->Stop();
            return;
        case GameSound::Running:
            fxSoundRunning->Stop();
            return;
        default:
            break;
    }
    ReportOutOfRange("StopSound", NameOf(soundEnum));
}

void SoundManager::StopSound(LevelResult /*soundEnum*/) {
    fxSound->Stop();
}

void SoundManager::StopSound(TypeSoundIngame /*soundEnum*/) {
    fxSound->Stop();
}

// ---- [SECTION] music -------------------------------------------------------------------

void SoundManager::playMusic(int index, bool loop) {
    // Unlike PlayBGM, this starts at the source's current volume without a fade and lets the
    // caller choose looping.
    const auto& tracks = Data().AudioBgs;
    if (index < 0 || index >= static_cast<int>(tracks.size())) {
        engine::Log::Error("playMusic: there is no music track " + std::to_string(index));
        return;
    }
    bgMusic->SetClip(Clip(tracks[static_cast<std::size_t>(index)]));
    bgMusic->SetLoop(loop);
    bgMusic->Play();
}

void SoundManager::StopBgMusic() {
    bgMusic->Stop();
}

void SoundManager::PlayBGM(int index) {
    const auto& tracks = Data().AudioBgs;
    // Checked before the cast to size_t, where -1 would become a huge index; an empty list refuses
    // every index.
    if (index < 0 || index >= static_cast<int>(tracks.size())) {
        engine::Log::Error("PlayBGM: there is no music track " + std::to_string(index));
        return;
    }
    PlayBGM(Clip(tracks[static_cast<std::size_t>(index)]));
}

void SoundManager::PlayBGM(std::shared_ptr<const engine::AudioClip> audioClip) {
    bgMusic->SetLoop(true);
    bgMusic->SetClip(std::move(audioClip));
    bgMusic->SetVolume(1.0f);
    // Drops a fade still running from StopSound, whose completion would otherwise stop the track
    // being started here. The new fade heads for bgVol, 1 with music on and 0 with it off.
    bgMusic->CancelFade();
    bgMusic->FadeTo(bgVol, kMusicFadeSeconds);
    bgMusic->Play();
}

// ---- [SECTION] the rest -------------------------------------------------------------------

void SoundManager::PlaySoundButton() {
    // Clicks go to coffinSource, so StopFxSound does not touch them.
    OneShot(&SoundData::AudioClickBtn, *coffinSource);
}

void SoundManager::PlaySoundBuy() {
    OneShot(&SoundData::AudioBuyShop, *fxSound);
}

void SoundManager::PlaySoundWinCrewmate() {
    OneShot(&SoundData::AudioWin, *fxSound);
}

void SoundManager::PlaySoundLose() {
    OneShot(&SoundData::AudioLose, *fxSound);
}

void SoundManager::PlayFootStep() {
    // Repeated calls while walking do nothing, so the sound is not restarted each time;
    // StopFootStep clears the flag. Play uses the clip the source already holds.
    if (isPlayFootStep) {
        return;
    }
    isPlayFootStep = true;
    fxSoundRunning->Play();
}

void SoundManager::StopFootStep() {
    fxSoundRunning->Stop();
    isPlayFootStep = false;
}

void SoundManager::PlayRunningSound(std::shared_ptr<const engine::AudioClip> clip) {
    fxSoundRunning->SetClip(std::move(clip));
    fxSoundRunning->SetLoop(true);
    fxSoundRunning->Play();
}

void SoundManager::PlayClockTick(std::shared_ptr<const engine::AudioClip> clip) {
    clockTickFast->SetClip(std::move(clip));
    clockTickFast->Play();
}

void SoundManager::StopFxSound() {
    fxSound->Stop();
}

void SoundManager::StopRunningSound() {
    fxSoundRunning->Stop();
}

void SoundManager::PlayCoffinTheme(bool isPlaying, float delay) {
    engine::AudioMixer& mixer = audio_->Mixer();
    if (!isPlaying) {
        // 0 dB is unchanged level, which undoes what the fades left on both groups.
        mixer.SetParameter(kMusicParameter, 0.0f);
        mixer.SetParameter(kFxParameter, 0.0f);
        coffinSource->Stop();
        return;
    }
    // The fades wait a third of `delay` and take the other two thirds: with 3 seconds they start
    // at 1 and end at 3. Only the FX call passes true, so the coffin source is started once.
    const float third = delay / 3.0f;
    TweenMixer(kMusicParameter, third, 2.0f * third, false);
    TweenMixer(kFxParameter, third, 2.0f * third, true);
}

void SoundManager::TweenMixer(const char* parameter, float delay, float duration, bool thenPlayCoffin) {
    engine::AudioMixer& mixer = audio_->Mixer();
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!tweens) {
        // No tweens in this world: the theme starts at once, as it would end.
        mixer.SetParameter(parameter, engine::AudioMixer::kSilentDb);
        if (thenPlayCoffin) {
            coffinSource->Play();
        }
        return;
    }
    // The lambdas keep the bare `parameter` pointer, so callers must pass a string that outlives
    // the tween, as the constants here do.
    engine::Tween tween =
        tweens->FloatTo([&mixer, parameter] { return mixer.GetParameter(parameter).value_or(0.0f); },
                        [&mixer, parameter](float db) { mixer.SetParameter(parameter, db); },
                        engine::AudioMixer::kSilentDb, duration);
    // Linked to this component because the callbacks use its mixer and source and must not run
    // after it is gone.
    tween.SetDelay(delay).SetEase(engine::EaseType::InSine).SetLink(*this);
    if (thenPlayCoffin) {
        engine::AudioSource* coffin = coffinSource.get();
        tween.OnComplete([coffin] { coffin->Play(); });
    }
}

// ---- [SECTION] settings ---------------------------------------------------------------------

void SoundManager::SettingFxSound(bool isOn) {
    for (engine::AudioSource* source : {fxSound.get(), fxSoundRunning.get(), coffinSource.get()}) {
        source->SetVolume(isOn ? kFxVolumeOn : 0.0f);
        source->SetMute(!isOn);
    }
}

void SoundManager::SettingMusic(bool isOn) {
    // Kept as well as applied, because PlayBGM fades to it: a track started with music off heads
    // for 0 and stays muted.
    bgVol = isOn ? 1.0f : 0.0f;
    bgMusic->SetVolume(bgVol);
    bgMusic->SetMute(!isOn);
}

// The event brings no value, so the stored setting is read again; it must be saved before the
// event is raised.
void SoundManager::OnUpdateVolSoundSetting() {
    SettingFxSound(SoundSetting());
}

void SoundManager::OnUpdateVolMusicSetting() {
    SettingMusic(MusicSetting());
}

bool SoundManager::SoundSetting() {
    // A missing key reads as 1, so sound is on until the player changes it; any value but 1 counts
    // as off.
    return engine::PlayerPrefs::GetInt(kSoundSettingKey, 1) == 1;
}
void SoundManager::SetSoundSetting(bool value) {
    // Only stores the choice; the sources follow when UPDATE_VOL_SOUND is raised.
    engine::PlayerPrefs::SetInt(kSoundSettingKey, value ? 1 : 0);
}
bool SoundManager::MusicSetting() {
    return engine::PlayerPrefs::GetInt(kMusicSettingKey, 1) == 1;
}
void SoundManager::SetMusicSetting(bool value) {
    engine::PlayerPrefs::SetInt(kMusicSettingKey, value ? 1 : 0);
}
bool SoundManager::IsOnVibration() {
    return engine::PlayerPrefs::GetInt(kOnVibrationKey, 1) == 1;
}
