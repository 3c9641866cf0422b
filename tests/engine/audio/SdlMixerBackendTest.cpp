#include "engine/audio/internal/SdlMixerBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/internal/MusicStream.h"

#include <SDL_mixer.h>

namespace engine {
namespace {

using namespace std::chrono_literals;

std::shared_ptr<const AudioClip> Clip(std::string name, double seconds) {
    return AudioClip::Create(std::move(name), 1,
                             std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 44100), 500));
}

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
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    void SetUp() override {
        std::string whyNot;
        device_ = SdlMixerBackend::Open(whyNot);
        ASSERT_TRUE(device_) << whyNot;
    }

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
    std::this_thread::sleep_for(150ms);
    EXPECT_TRUE(device_->IsPlaying(voice));
    device_->Stop(voice);
    EXPECT_FALSE(device_->IsPlaying(voice));
}

TEST_F(SdlMixerBackendTest, VolumeAndPauseReachTheChannel) {
    VoiceId voice = device_->Play(Clip("Long", 2.0), false, 0.5f);
    EXPECT_NEAR(device_->VolumeOf(voice), 0.5f, 0.01f);
    device_->SetVolume(voice, 0.0f);
    EXPECT_EQ(device_->VolumeOf(voice), 0.0f);
    device_->SetPaused(voice, true);
    EXPECT_TRUE(device_->IsPlaying(voice));
    device_->SetPaused(voice, false);
    EXPECT_TRUE(device_->IsPlaying(voice));
}

TEST_F(SdlMixerBackendTest, AnEndedVoiceNeverReachesTheNextSoundOnItsChannel) {
    VoiceId old = device_->Play(Clip("Short", 0.02), false, 1.0f);
    ASSERT_TRUE(WaitFor([&] { return !device_->IsPlaying(old); }));
    VoiceId fresh = device_->Play(Clip("Long", 2.0), false, 1.0f);
    ASSERT_EQ(fresh.channel, old.channel);
    device_->Stop(old);
    device_->SetVolume(old, 0.0f);
    EXPECT_TRUE(device_->IsPlaying(fresh));
    EXPECT_NEAR(device_->VolumeOf(fresh), 1.0f, 0.01f);
}

TEST_F(SdlMixerBackendTest, ChannelsGrowWhenAllAreBusy) {
    auto clip = Clip("Loop", 0.1);
    std::set<int> channels;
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
    EXPECT_EQ(next.channel, music.channel);
    device_->SetVolume(music, 0.0f);
    device_->Stop(music);
    EXPECT_TRUE(device_->IsPlaying(next)) << "an old music voice never reaches the next track";
    EXPECT_NEAR(device_->VolumeOf(next), 1.0f, 0.01f);
}

TEST_F(SdlMixerBackendTest, OnlyOneDeviceOpensAtATime) {
    std::string whyNot;
    EXPECT_EQ(SdlMixerBackend::Open(whyNot), nullptr);
    EXPECT_EQ(whyNot, "the audio device is already open");
}

TEST(SdlAudioSystemTest, SourcesPlayOnTheDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto system = AudioSystem::Open();
    ASSERT_FALSE(system->IsMuted());
    AudioSource fx(*system);
    fx.PlayOneShot(Clip("Short", 0.05));
    EXPECT_TRUE(fx.IsPlaying());
    EXPECT_TRUE(WaitFor([&] { return !fx.IsPlaying(); }));
}

}  // namespace
}  // namespace engine
