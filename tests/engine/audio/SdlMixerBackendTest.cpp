/*
 * Plays clips through a real SDL_mixer device, with SDL's dummy driver for timing and state and
 * its disk driver for the exact samples. Sounds go to mixer channels, while one long or streamed
 * track at a time goes to a separate music stream; tests tell the two apart with Mix_Playing and
 * the channel in the VoiceId. Only one device can be open at once, so each fixture or AudioSystem
 * must close its own before the next test opens another. The last tests work a level higher,
 * through AudioSystem and AudioSource.
 */
#include "engine/audio/internal/SdlMixerBackend.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipReader.h"
#include "engine/audio/MusicSynth.h"
#include "engine/audio/internal/MusicStream.h"

#include <SDL_mixer.h>

namespace engine {
namespace {

using namespace std::chrono_literals;

// A mono clip at 44100 frames a second with a constant non-zero sample; 2.0 s gives 88200 frames.
std::shared_ptr<const AudioClip> Clip(std::string name, double seconds) {
    return AudioClip::Create(std::move(name), 1,
                             std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 44100), 500));
}

// Polls every 5 ms and gives up with false after 5 s. The condition is tried before the clock, so
// one that already holds returns at once. It should be a condition that lasts, since a brief one
// can fall between two polls.
template <typename Done>
bool WaitFor(Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Runs on SDL's dummy driver, which consumes sound in real time.
class SdlMixerBackendTest : public ::testing::Test {
protected:
    // The final 0 keeps a driver already chosen in the environment. It has to be set before SetUp
    // opens the device.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    void SetUp() override {
        std::string whyNot;
        device_ = SdlMixerBackend::Open(whyNot);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use device_
        // without checking it.
        ASSERT_TRUE(device_) << whyNot;
    }

    // Owned by the fixture object, which is new for each test, so the device closes before the
    // next SetUp opens one.
    std::unique_ptr<SdlMixerBackend> device_;
};

TEST_F(SdlMixerBackendTest, ASoundStopsPlayingWhenItEnds) {
    VoiceId voice = device_->Play(Clip("Short", 0.05), false, 1.0f);
    ASSERT_TRUE(voice.Valid());
    EXPECT_TRUE(device_->IsPlaying(voice));
    EXPECT_TRUE(WaitFor([&] { return !device_->IsPlaying(voice); }));
}

TEST_F(SdlMixerBackendTest, ALoopOutlastsItsClipUntilStopped) {
    VoiceId voice = device_->Play(Clip("Loop", 0.02), true, 1.0f);
    // Time for about seven passes of the 0.02 s clip.
    std::this_thread::sleep_for(150ms);
    EXPECT_TRUE(device_->IsPlaying(voice));
    device_->Stop(voice);
    EXPECT_FALSE(device_->IsPlaying(voice));
}

TEST_F(SdlMixerBackendTest, VolumeAndPauseReachTheChannel) {
    VoiceId voice = device_->Play(Clip("Long", 2.0), false, 0.5f);
    // SDL_mixer keeps volume as a whole number from 0 to 128, so a value read back can be off by a
    // fraction of 1/128, which is below 0.01.
    EXPECT_NEAR(device_->VolumeOf(voice), 0.5f, 0.01f);
    device_->SetVolume(voice, 0.0f);
    EXPECT_EQ(device_->VolumeOf(voice), 0.0f);
    device_->SetPaused(voice, true);
    // A paused voice still counts as playing, so this cannot be used to detect a pause.
    EXPECT_TRUE(device_->IsPlaying(voice));
    device_->SetPaused(voice, false);
    EXPECT_TRUE(device_->IsPlaying(voice));
}

TEST_F(SdlMixerBackendTest, AnEndedVoiceNeverReachesTheNextSoundOnItsChannel) {
    VoiceId old = device_->Play(Clip("Short", 0.02), false, 1.0f);
    ASSERT_TRUE(WaitFor([&] { return !device_->IsPlaying(old); }));
    VoiceId fresh = device_->Play(Clip("Long", 2.0), false, 1.0f);
    // The test only means something if the channel was reused. The two ids then share a channel
    // number, and the rest of the id has to tell them apart.
    ASSERT_EQ(fresh.channel, old.channel);
    device_->Stop(old);
    device_->SetVolume(old, 0.0f);
    EXPECT_TRUE(device_->IsPlaying(fresh));
    EXPECT_NEAR(device_->VolumeOf(fresh), 1.0f, 0.01f);
}

TEST_F(SdlMixerBackendTest, ChannelsGrowWhenAllAreBusy) {
    auto clip = Clip("Loop", 0.1);
    std::set<int> channels;
    // SDL_mixer opens with 8 channels and a loop does not give its channel back by itself, so 40
    // loops force it to add more. Forty different numbers show that no voice took over another's
    // channel.
    for (int i = 0; i < 40; ++i) {
        VoiceId voice = device_->Play(clip, true, 0.1f);
        ASSERT_TRUE(voice.Valid()) << i;
        channels.insert(voice.channel);
    }
    EXPECT_EQ(channels.size(), 40u);
}

TEST_F(SdlMixerBackendTest, TheMusicStreamsFromItsClipWithoutAChannelAndOnlyOneAtATime) {
    ASSERT_TRUE(MusicStream::DeviceFits()) << "the dummy device opens as asked: 44.1 kHz stereo, 16 bit";
    VoiceId music = device_->Play(Clip("Music", 2.0), true, 0.5f);
    ASSERT_TRUE(music.Valid());
    // Mix_Playing(-1) counts the channels in use; the music stream is not among them.
    EXPECT_EQ(Mix_Playing(-1), 0) << "no channel holds a converted copy";
    EXPECT_NEAR(device_->VolumeOf(music), 0.5f, 0.01f);
    device_->SetVolume(music, 0.25f);
    EXPECT_NEAR(device_->VolumeOf(music), 0.25f, 0.01f);
    device_->SetPaused(music, true);
    EXPECT_TRUE(device_->IsPlaying(music)) << "paused still counts";
    device_->SetPaused(music, false);

    VoiceId second = device_->Play(Clip("Lobby", 2.0), true, 1.0f);
    EXPECT_NE(second.channel, music.channel) << "a second long loop plays on a channel";
    EXPECT_EQ(Mix_Playing(-1), 1);
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(device_->IsPlaying(music)) << "a loop outlasts nothing but Stop";

    device_->Stop(music);
    EXPECT_FALSE(device_->IsPlaying(music));
    VoiceId next = device_->Play(Clip("Music", 2.0), true, 1.0f);
    // The stream has one fixed channel number, so the old and the new track match in it. The old
    // id must nevertheless have no effect on the new track.
    EXPECT_EQ(next.channel, music.channel);
    device_->SetVolume(music, 0.0f);
    device_->Stop(music);
    EXPECT_TRUE(device_->IsPlaying(next)) << "an old music voice never reaches the next track";
    EXPECT_NEAR(device_->VolumeOf(next), 1.0f, 0.01f);
}

// A short streamed tune: `notes` at 480 beats a minute, an eighth each.
std::shared_ptr<const AudioClip> Tune(std::string name, std::string_view notes, double beats) {
    // A beat lasts 60 / 480 = 0.125 s and a step half of that, 62.5 ms, so 2 beats make a 0.25 s
    // clip. Problems are not looked at here: a song that cannot play gives a null score and so a
    // null clip, which callers assert on.
    MusicSynth::Song song;
    song.bpm = 480.0;
    song.beats = beats;
    song.parts = {{notes, 0.5, SynthBuffer::Wave::Square, 0.3f, 3.0}};
    std::vector<std::string> problems;
    return AudioClip::CreateStreamed(std::move(name), MusicSynth::Score(song, problems));
}

TEST_F(SdlMixerBackendTest, AStreamedClipPlaysOnTheStreamLoopingOrNot) {
    auto tune = Tune("Tune", "C5 E5 G5 C6", 2.0);  // 0.25 s
    ASSERT_TRUE(tune);
    VoiceId once = device_->Play(tune, false, 1.0f);
    ASSERT_TRUE(once.Valid());
    EXPECT_EQ(Mix_Playing(-1), 0) << "no channel holds it made whole";
    EXPECT_TRUE(WaitFor([&] { return !device_->IsPlaying(once); }));

    VoiceId looped = device_->Play(tune, true, 1.0f);
    // Well past the clip's 0.25 s, so only a loop can still be playing.
    std::this_thread::sleep_for(400ms);
    EXPECT_TRUE(device_->IsPlaying(looped));
    EXPECT_EQ(Mix_Playing(-1), 0);

    VoiceId second = device_->Play(Tune("Other", "A4 C5", 1.0), true, 1.0f);
    EXPECT_NE(second.channel, looped.channel) << "a second track plays made whole on a channel";
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// The music as the device gets it, written to a file by SDL's disk driver
// faster than real time: a looping track, a change of track, a stop and a
// restart. What reaches the device is exactly the tracks' own samples, each
// from its first frame, with nothing but silence between them.
class SdlMusicOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into driver_ before setenv, which may invalidate the pointer getenv
        // returned. If the variable was unset, driver_ stays "dummy", and later tests do not
        // inherit the disk driver.
        if (const char* driver = std::getenv("SDL_AUDIODRIVER"))
            driver_ = driver;
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "2", 1);  // milliseconds a 1024-frame buffer: about 10 times real time
        std::string whyNot;
        auto backend = SdlMixerBackend::Open(whyNot);
        ASSERT_TRUE(backend) << whyNot;
        system_ = std::make_unique<AudioSystem>(std::move(backend));
    }
    void TearDown() override {
        // The device closes first, so nothing is still writing when the file is removed.
        system_.reset();
        setenv("SDL_AUDIODRIVER", driver_.c_str(), 1);
        std::remove(path_.c_str());
    }
    // Frames written so far.
    std::size_t Written() const {
        std::FILE* file = std::fopen(path_.c_str(), "rb");
        if (file == nullptr)
            return 0;
        std::fseek(file, 0, SEEK_END);
        const long bytes = std::ftell(file);
        std::fclose(file);
        // A frame is 4 bytes, two channels of 16 bits. A failed ftell gives -1, which is raised to
        // 0, and the division drops a frame only partly written.
        return static_cast<std::size_t>(std::max(bytes, 0L)) / 4;
    }
    // Counts from what is already written at the call, not from the start of the file.
    bool WaitForFrames(std::size_t more) {
        const std::size_t until = Written() + more;
        return WaitFor([&] { return Written() >= until; });
    }
    // The left channel of everything written (both channels are equal).
    std::vector<std::int16_t> Left() const {
        std::vector<std::int16_t> frames(2 * Written());
        std::FILE* file = std::fopen(path_.c_str(), "rb");
        frames.resize(2 * std::fread(frames.data(), 4, frames.size() / 2, file));
        std::fclose(file);
        std::vector<std::int16_t> left;
        for (std::size_t i = 0; i < frames.size(); i += 2) {
            EXPECT_EQ(frames[i], frames[i + 1]) << "frame " << i / 2;
            left.push_back(frames[i]);
        }
        return left;
    }

    // The process id keeps test runs going on side by side from writing to the same file.
    std::string path_ = ::testing::TempDir() + "looline_music_" + std::to_string(getpid()) + ".raw";
    std::string driver_ = "dummy";
    std::unique_ptr<AudioSystem> system_;
};

// The reference to compare the output with: one pass read in a single call, one sample per frame
// as the tunes are mono.
std::vector<std::int16_t> Whole(const std::shared_ptr<const AudioClip>& clip) {
    std::vector<std::int16_t> pcm(clip->FrameCount());
    ClipReader(clip).Read(pcm.data(), pcm.size(), false);
    return pcm;
}

// Where `clip` starts from its first frame at or after `from`, and how many
// of its frames follow there, looping, until the first that differs.
std::pair<std::size_t, std::size_t> Find(const std::vector<std::int16_t>& heard, std::size_t from,
                                         const std::vector<std::int16_t>& clip) {
    // About 45 ms must match sample for sample before a place counts as the start, so the clip
    // must be at least this long. The tunes below have 22050 frames.
    const std::size_t probe = 2000;
    for (std::size_t at = from; at + probe <= heard.size(); ++at) {
        if (!std::equal(clip.begin(), clip.begin() + probe, heard.begin() + at))
            continue;
        // Counting starts again at the clip's first frame and wraps with the modulo, so a run
        // longer than the clip proves a seamless loop.
        std::size_t n = 0;
        while (at + n < heard.size() && heard[at + n] == clip[n % clip.size()]) ++n;
        return {at, n};
    }
    // Not found is the end of the output with a run of 0; a search that goes on from there finds
    // nothing either.
    return {heard.size(), 0};
}

TEST_F(SdlMusicOutputTest, TheDeviceGetsEveryTrackFromItsStartAcrossItsLoopATrackChangeAndARestart) {
    auto first = Tune("First", "C5 E5 G5 C6 | B5 G5 D5 B4", 4.0);  // 0.5 s
    auto second = Tune("Second", "A4 C5 E5 . | F5 - D5 -", 4.0);
    ASSERT_TRUE(first && second);
    const std::vector<std::int16_t> a = Whole(first), b = Whole(second);
    AudioSource music(*system_);
    music.SetLoop(true);
    music.SetClip(first);
    music.Play();
    // The waits ask for more than the checks below need, 3 passes against 2 here, because the
    // count also includes frames written before the track is heard.
    ASSERT_TRUE(WaitForFrames(3 * a.size()));
    music.SetClip(second);
    music.Play();
    ASSERT_TRUE(WaitForFrames(2 * b.size()));
    music.Stop();
    ASSERT_TRUE(WaitForFrames(4096));
    music.Play();
    ASSERT_TRUE(WaitForFrames(b.size()));
    // Left reads the file next, so everything must have been written out by then.
    system_.reset();  // closes the device and the file

    const std::vector<std::int16_t> heard = Left();
    // Each search begins where the previous run ended, which fixes the order: first track, second
    // track, restart.
    const auto [aAt, aRun] = Find(heard, 0, a);
    EXPECT_GE(aRun, 2 * a.size()) << "the first track loops seamlessly";
    const auto [bAt, bRun] = Find(heard, aAt + aRun, b);
    EXPECT_GE(bRun, b.size() + b.size() / 2) << "the second track starts at its first frame and loops";
    const auto [cAt, cRun] = Find(heard, bAt + bRun, b);
    EXPECT_GE(cRun, b.size() / 2) << "a restart plays it from its first frame again";
    // Covers all three searches, since a miss in an earlier one carries through to cAt. The ranges
    // below are then valid.
    ASSERT_LT(cAt, heard.size());
    auto silentBetween = [&](std::size_t from, std::size_t to) {
        return std::all_of(heard.begin() + from, heard.begin() + to, [](std::int16_t s) { return s == 0; });
    };
    EXPECT_TRUE(silentBetween(0, aAt));
    EXPECT_TRUE(silentBetween(aAt + aRun, bAt)) << "nothing of the first track is left after the change";
    EXPECT_TRUE(silentBetween(bAt + bRun, cAt)) << "a stopped track says nothing more";
}

TEST_F(SdlMixerBackendTest, OnlyOneDeviceOpensAtATime) {
    std::string whyNot;
    // The fixture already holds the device, so this second Open must fail and say why.
    EXPECT_EQ(SdlMixerBackend::Open(whyNot), nullptr);
    EXPECT_EQ(whyNot, "the audio device is already open");
}

TEST(SdlAudioSystemTest, SourcesPlayOnTheDevice) {
    // Set here as well, because this test is outside the fixture and may be run alone.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto system = AudioSystem::Open();
    ASSERT_FALSE(system->IsMuted());
    AudioSource fx(*system);
    fx.PlayOneShot(Clip("Short", 0.05));
    EXPECT_TRUE(fx.IsPlaying());
    EXPECT_TRUE(WaitFor([&] { return !fx.IsPlaying(); }));
}

// A window's game starts silent and gets its device after the first frame.
TEST(SdlAudioSystemTest, ADeviceOpenedLaterTakesOverTheMusicAlreadyGoing) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Without a backend the system starts on the silent one, and sources keep their playing state
    // there.
    AudioSystem system(nullptr);
    AudioSource music(system);
    music.SetClip(Clip("Loop", 2.0));
    music.SetLoop(true);
    music.Play();
    // Four sources cover the cases of the change-over: a running loop, a paused loop, a one-shot
    // and a clip played once. Only the two loops are carried over, and the paused one must stay
    // paused.
    AudioSource paused(system);
    paused.SetClip(Clip("PausedLoop", 2.0));
    paused.SetLoop(true);
    paused.Play();
    paused.Pause();
    AudioSource fx(system);
    fx.PlayOneShot(Clip("Short", 0.5));
    AudioSource once(system);
    once.SetClip(Clip("Once", 0.5));
    once.Play();
    ASSERT_TRUE(system.IsMuted());

    // A failed open must leave the silent backend in place and the music on it undisturbed.
    system.OpenDevice(/*simulateDeviceFailure=*/true);
    EXPECT_TRUE(system.IsMuted());
    EXPECT_TRUE(music.IsPlaying()) << "no device: the silent one goes on";

    system.OpenDevice();
    ASSERT_FALSE(system.IsMuted());
    EXPECT_EQ(system.Backend().Name(), "sdl-mixer");
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(paused.IsPlaying());
    EXPECT_TRUE(paused.IsPaused());
    EXPECT_FALSE(fx.IsPlaying()) << "a one-shot of the silent device";
    EXPECT_FALSE(once.IsPlaying()) << "only loops start again";
    // Stopping works only if the source now holds a voice of the new device and not its old silent
    // one.
    music.Stop();
    EXPECT_FALSE(music.IsPlaying()) << "the voice is the device's own";
    music.Play();
    system.OpenDevice();
    EXPECT_TRUE(music.IsPlaying()) << "a second open changes nothing";
}

}  // namespace
}  // namespace engine
