#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "data/GameEnums.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

class SoundData;

// The one place that plays audio: music on "BGM", effects on "FX", the
// player's sound and music settings applied to them.
//
// Audio comes from the world's engine::AudioWorldSystem (the app adds one
// over its audio system and clip synth before the scene loads); in a world
// without one the manager plays on a private silent device, so callers never
// check. The mixer groups "BGM"/"FX" (parameters "BGMVol"/"FXVol") are added
// when the mixer lacks them. Clips come from `soundData`, or the SoundData on
// the same object when that is not set.
//
// Singleton: the first registers and survives scene loads; a second destroys
// its own object.
class SoundManager : public engine::Component {
public:
    static SoundManager* Instance() { return s_instance; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- effects by value ----------------------------------------------------
    void PlayFxSound(LevelResult soundEnum);
    void PlayFxSound(GameSound soundEnum);
    void PlayFxSound(TypeSoundIngame soundEnum);
    template <typename E>
    requires std::is_enum_v<E>
    void PlayFxSound(E soundEnum) { ReportUnsupported(typeid(E), static_cast<long long>(soundEnum)); }
    void PlayFxSound(std::shared_ptr<const engine::AudioClip> clip);
    void PlayFxSound(std::shared_ptr<const engine::AudioClip> clip, engine::AudioSource& audioSource);

    void StopSound(GameSound soundEnum);
    void StopSound(LevelResult soundEnum);
    void StopSound(TypeSoundIngame soundEnum);
    template <typename E>
    requires std::is_enum_v<E>
    void StopSound(E soundEnum) { ReportUnsupported(typeid(E), static_cast<long long>(soundEnum)); }

    // ---- music -----------------------------------------------------------------
    // An index outside AudioBgs is logged and plays nothing.
    void playMusic(int index, bool loop);
    void StopBgMusic();
    void PlayBGM(int index);
    void PlayBGM(std::shared_ptr<const engine::AudioClip> audioClip);

    // ---- the rest ----------------------------------------------------------------
    void PlaySoundButton();
    void PlaySoundBuy();
    void PlaySoundWinCrewmate();
    void PlaySoundLose();
    void PlayFootStep();
    void StopFootStep();
    void PlayRunningSound(std::shared_ptr<const engine::AudioClip> clip);
    void PlayClockTick(std::shared_ptr<const engine::AudioClip> clip);
    void StopFxSound();
    void StopRunningSound();
    void PlayCoffinTheme(bool isPlaying, float delay);
    void PlaySoundCollectible(TypeSoundIngame /*typeSound*/) {}
    void PlaySoundOverTime() {}

    void SettingFxSound(bool isOn);
    void SettingMusic(bool isOn);
    void OnUpdateVolSoundSetting();
    void OnUpdateVolMusicSetting();

    // Stored settings ("sound_setting", "music_setting", "OnVibration"; default on).
    static bool SoundSetting();
    static void SetSoundSetting(bool value);
    static bool MusicSetting();
    static void SetMusicSetting(bool value);
    static bool IsOnVibration();

    // A clip of the synth by name; null (and an error) for an unknown one.
    std::shared_ptr<const engine::AudioClip> Clip(const std::string& name);

    engine::AudioSystem& Audio() { return *audio_; }
    engine::AudioSource& BgMusic() { return *bgMusic; }
    engine::AudioSource& FxSound() { return *fxSound; }
    engine::AudioSource& FxSoundRunning() { return *fxSoundRunning; }
    engine::AudioSource& ClockTickFast() { return *clockTickFast; }
    engine::AudioSource& CoffinSource() { return *coffinSource; }
    float BgVol() const { return bgVol; }
    bool IsPlayFootStep() const { return isPlayFootStep; }

    engine::Ref<SoundData> soundData;

private:
    void ConnectAudio();
    void CreateSources();
    const SoundData& Data();
    std::shared_ptr<const engine::AudioClip> ClipOf(const std::string SoundData::*field);
    void OneShot(const std::string SoundData::*field, engine::AudioSource& source);
    void ReportOutOfRange(const char* operation, const char* valueName);
    void ReportUnsupported(const std::type_info& type, long long value);
    void TweenMixer(const char* parameter, float delay, float duration, bool thenPlayCoffin);

    static inline SoundManager* s_instance = nullptr;

    // Declared before the sources, so they go first.
    std::unique_ptr<engine::AudioSystem> silentAudio_;
    std::unique_ptr<engine::ClipSynth> ownClips_;
    engine::AudioSystem* audio_ = nullptr;
    engine::ClipSynth* clips_ = nullptr;
    std::unique_ptr<SoundData> defaultData_;

    std::unique_ptr<engine::AudioSource> bgMusic;
    std::unique_ptr<engine::AudioSource> fxSound;
    std::unique_ptr<engine::AudioSource> fxSoundRunning;
    std::unique_ptr<engine::AudioSource> clockTickFast;
    std::unique_ptr<engine::AudioSource> coffinSource;
    float bgVol = 1.0f;
    bool isPlayFootStep = false;
    bool listening_ = false;
};
