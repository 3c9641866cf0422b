/*
 * Drives the sound manager inside a world and checks what reaches its audio sources, the backend's
 * play history, the mixer and the log. Most tests use a backend that records what is played and
 * get their manager from Make, which runs one frame so that Start applies the saved settings; a
 * setting meant for startup must be stored before that call. Fades and delays move on only as a
 * test runs the world. The last fixture opens an audio device with a dummy driver, to check music
 * that is made while it plays.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ServicesTest.h"
#include "core/EventConstants.h"
#include "engine/audio/AudioWorldSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenSystem.h"
#include "services/sound/GameSounds.h"
#include "services/sound/SoundData.h"
#include "services/sound/SoundManager.h"

namespace {

class SoundManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        // The base fixture resets the event manager and installs the app services, so it has to
        // come before this fixture's own systems.
        ServicesTest::SetUp();
        world.AddSystem<engine::TweenSystem>();
        world.AddSystem<engine::AudioWorldSystem>(*audio, clips);
    }
    // Builds the manager next to its sound data on one object, so that both are there when the
    // first frame runs Start.
    SoundManager& Make() {
        auto& object = world.CreateObject("SoundManager");
        object.AddComponent<SoundData>();
        auto& manager = object.AddComponent<SoundManager>();
        world.RunFrames(1);  // Start applies the settings
        // Whatever was played during that frame is dropped, so the exact history sizes in the
        // tests count only their own calls.
        Backend().ClearHistory();
        return manager;
    }
    // The cast holds because the fixture builds its audio system on a NullAudioBackend; another
    // backend there would make it invalid.
    engine::NullAudioBackend& Backend() { return static_cast<engine::NullAudioBackend&>(audio->Backend()); }

    std::unique_ptr<engine::AudioSystem> audio =
        std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>());
    engine::ClipSynth clips{GameSounds::Recipes()};
};

}  // namespace

TEST_F(SoundManagerTest, PlayFxSoundMapsEveryValue) {
    SoundManager& sound = Make();
    // There are three outcomes: a clip and a silent log, no clip and one logged line, or, for
    // PICK_COIN, no clip and no logged line. Spin, Lobby, ClockTick and RewardClick are refused
    // here although the synthesizer has clips of those names.
    const struct {
        const char* what;
        std::function<void()> play;
        std::optional<std::string> clip;  // nothing: no sound
        bool error;
    } cases[] = {
        {"Win", [&] { sound.PlayFxSound(LevelResult::Win); }, "Win", false},
        {"Lose", [&] { sound.PlayFxSound(LevelResult::Lose); }, "Lose", false},
        {"Oof", [&] { sound.PlayFxSound(GameSound::Oof); }, "Oof", false},
        {"Punch", [&] { sound.PlayFxSound(GameSound::Punch); }, "Punch", false},
        {"Wow", [&] { sound.PlayFxSound(GameSound::Wow); }, "Wow", false},
        {"Ding", [&] { sound.PlayFxSound(GameSound::Ding); }, "Ding", false},
        {"Fart", [&] { sound.PlayFxSound(GameSound::Fart); }, "Fart", false},
        {"CollectCoin", [&] { sound.PlayFxSound(GameSound::CollectCoin); }, "CollectCoin", false},
        {"CollectCoin1", [&] { sound.PlayFxSound(GameSound::CollectCoin1); }, "CollectCoin1", false},
        {"SubwayCoin", [&] { sound.PlayFxSound(GameSound::SubwayCoin); }, "SubwayCoin", false},
        {"Running", [&] { sound.PlayFxSound(GameSound::Running); }, "Running", false},
        {"NotDecided", [&] { sound.PlayFxSound(LevelResult::NotDecided); }, std::nullopt, true},
        {"Spin", [&] { sound.PlayFxSound(GameSound::Spin); }, std::nullopt, true},
        {"Lobby", [&] { sound.PlayFxSound(GameSound::Lobby); }, std::nullopt, true},
        {"ClockTick", [&] { sound.PlayFxSound(GameSound::ClockTick); }, std::nullopt, true},
        {"RewardClick", [&] { sound.PlayFxSound(GameSound::RewardClick); }, std::nullopt, true},
        {"PICK_COIN", [&] { sound.PlayFxSound(TypeSoundIngame::PICK_COIN); }, std::nullopt, false},
        {"other enum", [&] { sound.PlayFxSound(ScreenNameType::POPUP_WIN); }, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Backend().ClearHistory();
        // Both the history and the capture start afresh for each case, so a sound or a log line
        // from one value cannot count for the next.
        engine::LogCapture log;
        c.play();
        if (c.clip) {
            EXPECT_EQ(Backend().PlayedNames(), std::vector<std::string>{*c.clip});
        } else {
            EXPECT_TRUE(Backend().PlayedNames().empty());
        }
        EXPECT_EQ(log.Lines().size(), c.error ? 1u : 0u);
    }
    // The table checks only how many lines are logged, so one unsupported value is repeated here
    // to check the wording.
    engine::LogCapture log;
    sound.PlayFxSound(ScreenNameType::POPUP_WIN);
    EXPECT_NE(log.Lines().at(0).text.find("is not supported"), std::string::npos);
}

TEST_F(SoundManagerTest, BgmPicksATrackAndLoopsIt) {
    SoundManager& sound = Make();
    sound.PlayFxSound(GameSound::BGM);
    ASSERT_EQ(Backend().History().size(), 1u);
    const auto& played = Backend().History()[0];
    // Either track passes, so the test does not depend on which one is picked.
    EXPECT_TRUE(played.clip == "Lobby" || played.clip == "BGM") << played.clip;
    EXPECT_TRUE(played.loop);
}

TEST_F(SoundManagerTest, StopSoundMapsEveryValue) {
    SoundManager& sound = Make();
    const struct {
        const char* what;
        std::function<void()> stop;
        // Getter of the source that must fall silent. Null marks an unsupported value, which must
        // leave both sources playing.
        engine::AudioSource& (SoundManager::*source)();
        bool error;
    } cases[] = {
        {"Spin", [&] { sound.StopSound(GameSound::Spin); }, &SoundManager::FxSound, false},
        {"ClockTick", [&] { sound.StopSound(GameSound::ClockTick); }, &SoundManager::FxSound, false},
        {"RewardClick", [&] { sound.StopSound(GameSound::RewardClick); }, &SoundManager::FxSound, false},
        {"Running", [&] { sound.StopSound(GameSound::Running); }, &SoundManager::FxSoundRunning, false},
        {"Footstep", [&] { sound.StopSound(GameSound::Footstep); }, &SoundManager::FxSoundRunning, false},
        {"Win", [&] { sound.StopSound(LevelResult::Win); }, &SoundManager::FxSound, false},
        {"PICK_COIN", [&] { sound.StopSound(TypeSoundIngame::PICK_COIN); }, &SoundManager::FxSound, false},
        {"Oof", [&] { sound.StopSound(GameSound::Oof); }, nullptr, true},
        {"other enum", [&] { sound.StopSound(ScreenNameType::POPUP_WIN); }, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sound.SettingFxSound(true);
        // Both sources are started before each case; otherwise a source that was silent anyway
        // would pass for a stopped one, and a refused value could not be seen to leave them alone.
        sound.PlayFxSound(sound.Clip("Ding"));
        sound.PlayRunningSound(sound.Clip("Running"));
        engine::LogCapture log;
        c.stop();
        if (c.source) {
            EXPECT_FALSE((sound.*c.source)().IsPlaying());
        } else {
            EXPECT_TRUE(sound.FxSound().IsPlaying());
            EXPECT_TRUE(sound.FxSoundRunning().IsPlaying());
        }
        EXPECT_EQ(log.Lines().size(), c.error ? 1u : 0u);
        // A refused value leaves both sources playing, so they are stopped here before the next
        // case starts them again.
        sound.StopFxSound();
        sound.StopRunningSound();
    }
}

TEST_F(SoundManagerTest, StopBgmFadesOutOverASecond) {
    SoundManager& sound = Make();
    sound.playMusic(1, true);
    sound.StopSound(GameSound::BGM);
    // Half a second into the one second fade the volume is near 0.5 and the track still plays. At
    // 0.5 + 0.6 = 1.1 seconds the fade is over and the source has stopped.
    world.RunFor(0.5);
    EXPECT_TRUE(sound.BgMusic().IsPlaying());
    EXPECT_NEAR(sound.BgMusic().Volume(), 0.5f, 0.05f);
    world.RunFor(0.6);
    EXPECT_FALSE(sound.BgMusic().IsPlaying());
}

TEST_F(SoundManagerTest, SoundOffMutesEffectsButNotTheClock) {
    // Stored before Make, because the manager applies the settings in Start.
    engine::PlayerPrefs::SetInt("sound_setting", 0);
    SoundManager& sound = Make();
    for (engine::AudioSource* source : {&sound.FxSound(), &sound.FxSoundRunning(), &sound.CoffinSource()}) {
        EXPECT_TRUE(source->Mute()) << source->Name();
        EXPECT_EQ(source->Volume(), 0.0f) << source->Name();
    }
    // The clock has its own source, which stays audible with the sound setting off, unlike the
    // three checked above.
    sound.PlayClockTick(sound.Clip("ClockTick"));
    EXPECT_FALSE(sound.ClockTickFast().Mute());
    EXPECT_GT(Backend().VolumeOf("ClockTick"), 0.0f);

    engine::PlayerPrefs::SetInt("sound_setting", 1);
    // The running manager takes up the new setting on this event. The effects source then comes
    // back at 0.5, not at full volume.
    EventManager::EmitEvent(EventConstants::UPDATE_VOL_SOUND);
    EXPECT_FALSE(sound.FxSound().Mute());
    EXPECT_EQ(sound.FxSound().Volume(), 0.5f);
}

TEST_F(SoundManagerTest, MusicOffStartsAtFullVolumeAndFadesToSilence) {
    engine::PlayerPrefs::SetInt("music_setting", 0);
    SoundManager& sound = Make();
    sound.PlayBGM(0);
    // Mute and volume are separate: the source starts at 1.0 but muted, so the fade down to 0 is
    // not heard. After 1.05 seconds the one second fade is done, and BgVol has followed the source
    // to 0.
    EXPECT_FLOAT_EQ(sound.BgMusic().Volume(), 1.0f);
    EXPECT_TRUE(sound.BgMusic().Mute());
    world.RunFor(1.05);
    EXPECT_FLOAT_EQ(sound.BgMusic().Volume(), 0.0f);
    EXPECT_FLOAT_EQ(sound.BgVol(), 0.0f);
}

TEST_F(SoundManagerTest, FootstepLoopStartsOnce) {
    SoundManager& sound = Make();
    // PlayFootStep takes no clip, so the running source must be given one first.
    sound.FxSoundRunning().SetClip(sound.Clip("Running"));
    sound.PlayFootStep();
    sound.PlayFootStep();
    // The second call finds the loop already running and starts nothing. StopFootStep clears that
    // state, so the third call plays again and the history grows to 2.
    EXPECT_EQ(Backend().History().size(), 1u);
    sound.StopFootStep();
    EXPECT_FALSE(sound.IsPlayFootStep());
    sound.PlayFootStep();
    EXPECT_EQ(Backend().History().size(), 2u);
}

TEST_F(SoundManagerTest, MusicIndexOutsideTheTracksPlaysNothing) {
    SoundManager& sound = Make();
    engine::LogCapture log;
    // The tracks are numbered 0 and 1, so 2 is one past the end and -1 lies before the start. Each
    // refusal logs one line, which gives 2 here and 3 after the empty list below.
    sound.playMusic(2, true);
    sound.PlayBGM(-1);
    EXPECT_TRUE(Backend().History().empty());
    EXPECT_EQ(log.Lines().size(), 2u);
    // The list is emptied on the live component, so the last play also shows that the manager
    // looks at the tracks when it plays and not only at startup.
    sound.Object().GetComponent<SoundData>()->AudioBgs.clear();
    sound.PlayFxSound(GameSound::BGM);  // no tracks at all: no random index into nothing
    EXPECT_TRUE(Backend().History().empty());
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(SoundManagerTest, CoffinThemeSilencesTheMixerThenPlays) {
    SoundManager& sound = Make();
    // The theme plays whatever clip its source holds, so the test supplies one.
    sound.CoffinSource().SetClip(sound.Clip("Lobby"));
    sound.PlayCoffinTheme(true, 3.0f);
    // With a delay of 3 seconds nothing changes during the first third, so FXVol is still 0 at 0.9
    // seconds. By 0.9 + 2.2 = 3.1 seconds BGMVol is down at -80 and the whole delay has passed, so
    // the clip plays.
    world.RunFor(0.9);
    EXPECT_FLOAT_EQ(*audio->Mixer().GetParameter("FXVol"), 0.0f) << "waits a third of the delay";
    EXPECT_FALSE(sound.CoffinSource().IsPlaying());
    world.RunFor(2.2);
    EXPECT_FLOAT_EQ(*audio->Mixer().GetParameter("BGMVol"), -80.0f);
    EXPECT_TRUE(sound.CoffinSource().IsPlaying());
    // Turning the theme off works at once: the mixer and the source are checked without running
    // the world any further.
    sound.PlayCoffinTheme(false, 0.0f);
    EXPECT_FLOAT_EQ(*audio->Mixer().GetParameter("FXVol"), 0.0f);
    EXPECT_FALSE(sound.CoffinSource().IsPlaying());
}

TEST_F(SoundManagerTest, SecondManagerDestroysItself) {
    SoundManager& first = Make();
    auto& other = world.CreateObject("Other").AddComponent<SoundManager>();
    // During this frame the second manager finds that there already is an instance and removes its
    // whole object, not just itself. The reference to it must not be used afterwards.
    world.RunFrames(1);
    EXPECT_EQ(SoundManager::Instance(), &first);
    EXPECT_EQ(world.Find("Other"), nullptr);
    (void)other;
}

namespace {

// The sound manager on a real (dummy) device, where the music is streamed.
class SoundManagerOnADeviceTest : public ServicesTest {
protected:
    // This has to be set for the whole suite, because the audio member opens its device while the
    // fixture is constructed, before SetUp runs. The last argument 0 keeps a driver already chosen
    // in the environment.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
    void SetUp() override {
        ServicesTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a missing device is
        // reported here and not as a string of wrong volumes.
        ASSERT_FALSE(audio->IsMuted()) << "no sound device";
        world.AddSystem<engine::TweenSystem>();
        world.AddSystem<engine::AudioWorldSystem>(*audio, clips);
    }

    std::unique_ptr<engine::AudioSystem> audio = engine::AudioSystem::Open();
    engine::ClipSynth clips{GameSounds::Recipes()};
};

}  // namespace

TEST_F(SoundManagerOnADeviceTest, MusicOffAndOnChangesOnlyTheVolumeOfTheStreamedTrack) {
    auto& object = world.CreateObject("SoundManager");
    object.AddComponent<SoundData>();
    auto& sound = object.AddComponent<SoundManager>();
    world.RunFrames(1);
    sound.PlayBGM(1);
    ASSERT_TRUE(sound.BgMusic().Clip());
    EXPECT_TRUE(sound.BgMusic().Clip()->Samples().empty()) << "the music is made as it plays";
    // More than a second passes, so that a fade at the start of the music is over before the
    // volume is compared.
    world.RunFor(1.1);
    EXPECT_FLOAT_EQ(sound.BgMusic().Volume(), 1.0f);

    // The music starts out on, so the first step turns it off. Going round twice shows that the
    // stream can be muted and brought back more than once.
    for (bool on : {false, true, false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        engine::PlayerPrefs::SetInt("music_setting", on ? 1 : 0);
        EventManager::EmitEvent(EventConstants::UPDATE_VOL_MUSIC);
        world.RunFor(0.1);
        // This must hold with the music off too: the track is muted but not stopped. A tenth of a
        // second is enough for the new volume, so no one second fade is involved.
        EXPECT_TRUE(sound.BgMusic().IsPlaying());
        EXPECT_EQ(sound.BgMusic().Mute(), !on);
        EXPECT_FLOAT_EQ(sound.BgMusic().Volume(), on ? 1.0f : 0.0f);
    }
    sound.PlayBGM(0);  // the other track takes the stream's place
    EXPECT_EQ(sound.BgMusic().Clip()->Name(), "Lobby");
    EXPECT_TRUE(sound.BgMusic().IsPlaying());
}
