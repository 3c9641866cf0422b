/*
 * Tests AudioSource and AudioSystem together on a NullAudioBackend, which keeps a record of what
 * it was asked to play. The volume the device sees combines the source's volume, its mute, the
 * one-shot's scale and the gain of its mixer group, and later changes reach sounds that are
 * already playing. Time moves only through AudioSystem::Update, which ends finished sounds and
 * advances fades, so tests set up a source, update by a chosen number of seconds and look at both
 * the source and the device.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Makes a silent mono clip; only its length matters here. For 0.1 seconds that is 4410 samples.
std::shared_ptr<const AudioClip> Clip(std::string name, double seconds) {
    return AudioClip::Create(std::move(name), 1,
                             std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 44100), 0));
}

// A world's audio on the null backend, with the game's two mixer groups.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto backend = std::make_unique<NullAudioBackend>();
        // Taken before the backend is moved into the system, which then owns it. The pointer is
        // dead once system_ is reset.
        device_ = backend.get();
        system_ = std::make_unique<AudioSystem>(std::move(backend));
        system_->Mixer().AddGroup("BGM", "BGMVol");
        system_->Mixer().AddGroup("FX", "FXVol");
    }

    NullAudioBackend* device_;
    std::unique_ptr<AudioSystem> system_;
    std::shared_ptr<const AudioClip> beep_ = Clip("Beep", 0.1);
    std::shared_ptr<const AudioClip> music_ = Clip("Music", 1.0);
};

TEST_F(AudioSourceTest, PlayReachesTheDeviceWithTheMixedVolume) {
    AudioSource fx(*system_, "fxSound");
    fx.SetClip(beep_);
    fx.SetVolume(0.5f);
    ASSERT_TRUE(fx.SetOutputGroup("FX"));
    system_->Mixer().SetParameter("FXVol", -6.0206f);
    fx.Play();

    ASSERT_EQ(device_->History().size(), 1u);
    EXPECT_EQ(device_->History()[0].clip, "Beep");
    EXPECT_FALSE(device_->History()[0].loop);
    // The source's 0.5 times the group's gain of 0.5 at -6.0206 dB.
    EXPECT_NEAR(device_->History()[0].volume, 0.25f, 1e-4f);
    EXPECT_TRUE(fx.IsPlaying());
}

TEST_F(AudioSourceTest, NonLoopingSoundsStopPlayingWhenTheyEnd) {
    for (bool oneShot : {false, true}) {
        AudioSource source(*system_);
        if (oneShot) {
            source.PlayOneShot(beep_);
        } else {
            source.SetClip(beep_);
            source.Play();
        }
        // Stops just short of the clip's 0.1 seconds. The next update brings the total to 0.11 and
        // passes the end.
        system_->Update(0.09);
        EXPECT_TRUE(source.IsPlaying()) << "one-shot: " << oneShot;
        system_->Update(0.02);
        EXPECT_FALSE(source.IsPlaying()) << "one-shot: " << oneShot;
    }
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStopped) {
    AudioSource bg(*system_);
    bg.SetClip(beep_);
    bg.SetLoop(true);
    bg.Play();
    // Ten seconds in all, a hundred times the clip's length.
    for (int i = 0; i < 100; ++i) system_->Update(0.1);
    EXPECT_TRUE(bg.IsPlaying());
    bg.Stop();
    EXPECT_FALSE(bg.IsPlaying());
    EXPECT_EQ(device_->PlayingCount(), 0);
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStopping) {
    AudioSource bg(*system_);
    bg.SetClip(music_);
    bg.SetVolume(0.8f);
    bg.Play();
    bg.SetMute(true);
    EXPECT_EQ(device_->VolumeOf("Music"), 0.0f);
    EXPECT_TRUE(bg.IsPlaying());
    // The source keeps its own volume while muted, so unmuting brings back 0.8 without setting it
    // again.
    bg.SetMute(false);
    EXPECT_FLOAT_EQ(device_->VolumeOf("Music"), 0.8f);

    bg.SetMute(true);
    // A sound started while muted must start silent too, not only those playing when mute was set.
    bg.PlayOneShot(beep_);
    EXPECT_EQ(device_->History().back().volume, 0.0f);
}

TEST_F(AudioSourceTest, MixerLevelReachesPlayingSourcesOfItsGroupOnly) {
    AudioSource bg(*system_);
    AudioSource fx(*system_);
    bg.SetOutputGroup("BGM");
    fx.SetOutputGroup("FX");
    bg.SetClip(music_);
    bg.Play();
    fx.PlayOneShot(beep_, 0.5f);

    system_->Mixer().SetParameter("BGMVol", -80.0f);
    EXPECT_EQ(device_->VolumeOf("Music"), 0.0f);
    EXPECT_FLOAT_EQ(device_->VolumeOf("Beep"), 0.5f);

    // Coming back from silence works only if the device volume is worked out anew from the
    // source's volume. Scaling the last device volume would leave it at 0.
    system_->Mixer().SetParameter("BGMVol", -20.0f);
    EXPECT_NEAR(device_->VolumeOf("Music"), 0.1f, 1e-5f);
    system_->Mixer().SetParameter("FXVol", -6.0206f);
    // The one-shot's own scale of 0.5 stays in the product: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(device_->VolumeOf("Beep"), 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndStopEndsThemAll) {
    AudioSource fx(*system_);
    fx.SetClip(music_);
    fx.Play();
    fx.PlayOneShot(beep_);
    fx.PlayOneShot(beep_);
    EXPECT_EQ(device_->PlayingCount(), 3);

    fx.Play();  // restarts the clip, leaves the one-shots
    EXPECT_EQ(device_->PlayingCount(), 3);
    // Four sounds were started but three are playing, because the second Play ended the first
    // Music sound.
    EXPECT_EQ(device_->PlayedNames(), (std::vector<std::string>{"Music", "Beep", "Beep", "Music"}));

    fx.Stop();
    EXPECT_EQ(device_->PlayingCount(), 0);
    EXPECT_FALSE(fx.IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheSoundAndAGlobalPauseKeepsOwnPauses) {
    AudioSource a(*system_);
    AudioSource b(*system_);
    a.PlayOneShot(beep_);
    b.PlayOneShot(music_);
    // A paused sound still counts as playing, and the five seconds below do not use up any of its
    // one second.
    b.Pause();
    system_->Update(5.0);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());

    a.PlayOneShot(beep_);
    // The global pause is kept apart from a source's own pause. Lifting it lets a's sound go on
    // but must leave b, which was paused on its own, as it was.
    system_->SetPausedAll(true);
    EXPECT_TRUE(device_->IsPaused("Beep"));
    system_->Update(5.0);
    EXPECT_TRUE(a.IsPlaying());
    system_->SetPausedAll(false);
    EXPECT_FALSE(device_->IsPaused("Beep"));
    EXPECT_TRUE(device_->IsPaused("Music"));

    b.Resume();
    // The music has its full second left after both pauses, so this one update ends it.
    system_->Update(1.0);
    EXPECT_FALSE(b.IsPlaying());
}

TEST_F(AudioSourceTest, SoundsStartedDuringAGlobalPauseWaitForIt) {
    AudioSource fx(*system_);
    system_->SetPausedAll(true);
    // The sound is accepted but held at the device from the start, so none of it is lost before
    // the pause is lifted.
    fx.PlayOneShot(beep_);
    EXPECT_TRUE(device_->IsPaused("Beep"));
    system_->SetPausedAll(false);
    system_->Update(0.2);
    EXPECT_FALSE(fx.IsPlaying());
}

TEST_F(AudioSourceTest, FadeMovesTheVolumeAndCallsBackOnce) {
    AudioSource bg(*system_);
    bg.SetClip(music_);
    bg.SetLoop(true);
    bg.Play();
    int done = 0;
    // The callback stops the source from inside Update, so finishing a fade must tolerate changes
    // to the source it belongs to.
    bg.FadeTo(0.0f, 1.0, [&] {
        ++done;
        bg.Stop();
    });
    system_->Update(0.25);
    // The fade is linear: a quarter of the way from 1 to 0 gives 0.75.
    EXPECT_NEAR(bg.Volume(), 0.75f, 1e-5f);
    EXPECT_NEAR(device_->VolumeOf("Music"), 0.75f, 1e-5f);
    system_->Update(0.75);
    EXPECT_EQ(bg.Volume(), 0.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(bg.IsPlaying());
    // Updates past the end must not run the callback again.
    system_->Update(1.0);
    EXPECT_EQ(done, 1);
}

TEST_F(AudioSourceTest, SetVolumeCancelsAFadeAndAZeroFadeIsImmediate) {
    AudioSource bg(*system_);
    bool done = false;
    bg.FadeTo(0.0f, 1.0, [&] { done = true; });
    system_->Update(0.5);
    // Setting the volume directly drops the fade along with its callback, which is discarded and
    // not run early.
    bg.SetVolume(1.0f);
    EXPECT_FALSE(bg.IsFading());
    system_->Update(1.0);
    EXPECT_EQ(bg.Volume(), 1.0f);
    EXPECT_FALSE(done);

    // With no duration the target is set and the callback runs inside FadeTo itself, before any
    // update.
    bg.FadeTo(0.3f, 0.0, [&] { done = true; });
    EXPECT_FLOAT_EQ(bg.Volume(), 0.3f);
    EXPECT_TRUE(done);
}

TEST_F(AudioSourceTest, BadCallsAreReportedAndChangeNothing) {
    AudioSource fx(*system_, "fxSound");
    LogCapture log;
    fx.Play();
    fx.PlayOneShot(nullptr);
    EXPECT_FALSE(fx.SetOutputGroup("Voices"));
    // NaN is refused, not clamped, so the volume keeps its default of 1.
    fx.SetVolume(std::nanf(""));
    fx.FadeTo(std::nanf(""), 1.0);

    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource 'fxSound': Play with no clip"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioSource 'fxSound': PlayOneShot with no clip"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no mixer group 'Voices'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "volume is not a number"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fade target is not a number"));
    EXPECT_EQ(fx.OutputGroup(), "");
    EXPECT_EQ(fx.Volume(), 1.0f);
    EXPECT_FALSE(fx.IsFading());
    EXPECT_TRUE(device_->History().empty());
}

TEST_F(AudioSourceTest, VolumesAreClampedToTheUnitRange) {
    AudioSource fx(*system_);
    fx.SetVolume(3.0f);
    EXPECT_EQ(fx.Volume(), 1.0f);
    fx.SetVolume(-1.0f);
    EXPECT_EQ(fx.Volume(), 0.0f);
    fx.SetVolume(1.0f);
    // A gain of 10 and a one-shot scale of 4 would push the product far above 1, so the result
    // sent to the device has to be clamped as well.
    system_->Mixer().SetParameter("FXVol", 20.0f);
    fx.SetOutputGroup("FX");
    fx.PlayOneShot(beep_, 4.0f);
    EXPECT_EQ(device_->History().back().volume, 1.0f);
}

TEST_F(AudioSourceTest, SourceOutlivingItsSystemDoesNothing) {
    AudioSource fx(*system_);
    fx.PlayOneShot(beep_);
    // The source now refers to a system that is gone, so each call must notice this and do
    // nothing. The device went with it, which leaves only the source to check.
    system_.reset();
    fx.Play();
    fx.PlayOneShot(beep_);
    fx.Stop();
    EXPECT_FALSE(fx.IsPlaying());
}

TEST_F(AudioSourceTest, SourcesDestroyedInAFadeCallbackAreNotUpdated) {
    auto first = std::make_unique<AudioSource>(*system_);
    auto second = std::make_unique<AudioSource>(*system_);
    second->SetClip(music_);
    second->SetLoop(true);
    second->Play();
    // Destroys another registered source while Update is working through them, so the update must
    // not touch a source that was removed on the way.
    first->FadeTo(0.0f, 0.1, [&] { second.reset(); });
    system_->Update(0.2);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(device_->PlayingCount(), 0);
}

TEST(AudioSystemTest, WithoutADeviceItRunsMutedAndSaysSoOnce) {
    LogCapture log;
    auto system = AudioSystem::Open(/*simulateDeviceFailure=*/true);
    ASSERT_TRUE(system);
    EXPECT_TRUE(system->IsMuted());
    EXPECT_EQ(log.Count("running muted"), 1);

    AudioSource fx(*system);
    auto clip = Clip("Beep", 0.1);
    // Repeated plays must not repeat the muted notice; the total line count at the end checks
    // this.
    for (int i = 0; i < 5; ++i) fx.PlayOneShot(clip);
    EXPECT_TRUE(fx.IsPlaying());
    // Sounds are timed even without a device, so code that waits for a 0.1 second clip to end
    // still gets its answer.
    system->Update(0.2);
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace engine
