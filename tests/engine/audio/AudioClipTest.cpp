/*
 * Tests AudioClip, which is built from interleaved 16-bit samples and can be exported as a WAV
 * file. Create checks the channel count and that the samples form whole frames, and returns null
 * with a logged error otherwise.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/log/Log.h"

namespace engine {
namespace {

TEST(AudioClipTest, LengthFollowsFramesNotSamples) {
    auto mono = AudioClip::Create("Mono", 1, std::vector<std::int16_t>(44100));
    // The same 44100 samples make 22050 stereo frames, which last half a second at 44100 frames
    // per second.
    auto stereo = AudioClip::Create("Stereo", 2, std::vector<std::int16_t>(44100));
    ASSERT_TRUE(mono && stereo);
    EXPECT_DOUBLE_EQ(mono->LengthSeconds(), 1.0);
    EXPECT_DOUBLE_EQ(stereo->LengthSeconds(), 0.5);
}

TEST(AudioClipTest, RefusesMalformedPcmNamingTheClip) {
    struct Case {
        int channels;
        std::size_t samples;
        const char* why;
    };
    // Nine samples do divide evenly by three channels, so that case can only fail on the channel
    // count. Five samples over two channels leave half a frame.
    for (const Case& c : {Case{0, 10, "channels"}, Case{3, 9, "channels"}, Case{2, 5, "whole number"}}) {
        LogCapture log;
        EXPECT_EQ(AudioClip::Create("Broken", c.channels, std::vector<std::int16_t>(c.samples)), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip 'Broken'")) << c.why;
        EXPECT_TRUE(log.Contains(c.why));
    }
}

TEST(AudioClipTest, WavHeaderDescribesThePcm) {
    auto clip = AudioClip::Create("Two", 2, {1, -1, 2, -2});
    ASSERT_TRUE(clip);
    const std::vector<std::uint8_t> wav = clip->ToWav();
    // Four samples of two bytes each follow the 44-byte header.
    ASSERT_EQ(wav.size(), 44u + 8u);
    // Copies the bytes because the offset need not be aligned for a 32-bit read. The value is
    // taken in host byte order, so these checks expect a little-endian machine.
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, wav.data() + at, 4);
        return v;
    };
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    EXPECT_EQ(wav[22], 2);            // channels
    EXPECT_EQ(u32(24), 44100u);       // sample rate
    EXPECT_EQ(u32(28), 44100u * 4u);  // bytes per second
    EXPECT_EQ(u32(40), 8u);           // data bytes
    EXPECT_EQ(wav[46], 0xFF);         // -1, little-endian
    EXPECT_EQ(wav[47], 0xFF);
}

}  // namespace
}  // namespace engine
