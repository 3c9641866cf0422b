#include "engine/audio/MusicScore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipReader.h"
#include "engine/audio/ReadInBlocks.h"
#include "engine/audio/SynthBuffer.h"

// Counts the allocations made on a thread while it asks for it, to show that
// what the audio thread does allocates nothing. GCC takes the malloc and free
// pair below for a mismatch once it has inlined them into their callers.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
thread_local bool t_counting = false;
std::atomic<int> g_allocations{0};
}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (t_counting)
        ++g_allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size) {
    if (void* p = operator new(size, std::nothrow))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace engine {
namespace {

using Pcm = std::vector<std::int16_t>;
using Wave = SynthBuffer::Wave;

constexpr float kPeak = 0.7f;

// Sounds laid out to catch what streaming can get wrong: a chord and noise
// bursts that overlap and were added out of time order (a sample adds its
// voices up in the order they were added, and float sums depend on it),
// voices that start inside a block, one cut by the end, two past the end,
// one that fades long before its end, glides and vibrato.
template <typename Target>
void Write(Target& t) {
    t.AddNoise({.start = 0.02, .length = 0.05, .gain = 0.3f, .decay = 20.0, .highPass = 3000.0});
    t.AddTone({.start = 0.0,
               .length = 0.3,
               .frequency = 220.0,
               .wave = Wave::Triangle,
               .gain = 0.4f,
               .decay = 2.0});
    t.AddNoise({.start = 0.01, .length = 0.03, .gain = 0.2f, .lowPass = 900.0});
    t.AddTone(
        {.start = 256.0 / 44100, .length = 0.1, .frequency = 880.0, .wave = Wave::Square, .gain = 0.2f});
    t.AddTone({.start = 0.05,
               .length = 0.2,
               .frequency = 300.0,
               .endFrequency = 90.0,
               .wave = Wave::Saw,
               .gain = 0.3f,
               .vibratoRate = 6.0,
               .vibratoDepth = 0.03});
    t.AddTone({.start = 0.1, .length = 0.2, .frequency = 1000.0, .gain = 0.5f, .decay = 400.0});
    for (int i = 3; i > 0; --i)
        t.AddTone({.start = 0.12 + 0.01 * i, .length = 0.2, .frequency = 200.0 * i + 3.0, .gain = 0.3f});
    t.AddTone({.start = 0.3, .length = 0.5, .frequency = 440.0, .gain = 0.3f});  // cut at the end
    t.AddNoise({.start = 0.38, .length = 0.1, .gain = 0.9f});                    // after it
    t.AddTone({.start = 0.5, .length = 0.1, .frequency = 440.0});
}

constexpr double kSeconds = 0.37;

Pcm FromBuffer() {
    SynthBuffer buffer(kSeconds, 0xC0FFEEu);
    Write(buffer);
    return buffer.ToPcm(kPeak);
}

std::shared_ptr<const AudioClip> Streamed() {
    auto score = std::make_shared<MusicScore>(static_cast<std::size_t>(kSeconds * 44100 + 0.5), 0xC0FFEEu);
    Write(*score);
    score->Finish(kPeak);
    return AudioClip::CreateStreamed("Tune", score);
}

TEST(MusicScoreTest, GivesTheSamplesOfABufferInBlocksOfAnySize) {
    const Pcm expected = FromBuffer();
    auto clip = Streamed();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->FrameCount(), expected.size());
    EXPECT_TRUE(clip->Samples().empty());
    EXPECT_EQ(clip->Score()->VoiceCount(), 10u) << "the two voices past the end are dropped";
    for (std::size_t block : {1u, 3u, 255u, 256u, 257u, 1024u, 100000u}) {
        ClipReader reader(clip);
        EXPECT_EQ(ReadInBlocks(reader, expected.size() + 10, block, false), expected)
            << "blocks of " << block;
    }
}

TEST(MusicScoreTest, ALoopGoesOnFromItsStartWithinTheBlockThatSpansItsEnd) {
    const Pcm once = FromBuffer();
    ClipReader reader(Streamed());
    const Pcm heard = ReadInBlocks(reader, 2 * once.size() + once.size() / 2, 1000, true);
    ASSERT_EQ(heard.size(), 2 * once.size() + once.size() / 2);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        ASSERT_EQ(heard[i], once[i % once.size()]) << "frame " << i;
    }
}

TEST(MusicScoreTest, APassThatDoesNotLoopEndsAndRewindStartsItAgain) {
    const Pcm once = FromBuffer();
    ClipReader reader(Streamed());
    std::int16_t block[600];
    std::size_t total = 0;
    while (std::size_t n = reader.Read(block, 600, false)) total += n;
    EXPECT_EQ(total, once.size());
    EXPECT_EQ(reader.Read(block, 600, false), 0u);
    reader.Rewind();
    ASSERT_EQ(reader.Read(block, 600, false), 600u);
    EXPECT_TRUE(std::equal(block, block + 600, once.begin()));
}

TEST(MusicScoreTest, AHeldStereoClipIsReadTheSameWayAndWraps) {
    auto clip = AudioClip::Create("Stereo", 2, {1, -1, 2, -2, 3, -3});
    ClipReader reader(clip);
    std::int16_t out[10] = {};
    EXPECT_EQ(reader.Read(out, 5, true), 5u);
    EXPECT_EQ(Pcm(out, out + 10), (Pcm{1, -1, 2, -2, 3, -3, 1, -1, 2, -2}));
    EXPECT_EQ(reader.Read(out, 5, false), 1u);
    EXPECT_EQ(out[0], 3);
}

TEST(MusicScoreTest, ReadingAllocatesNothing) {
    for (auto clip : {Streamed(), AudioClip::Create("Held", 1, FromBuffer())}) {
        ClipReader reader(clip);
        std::int16_t block[1024];
        g_allocations = 0;
        t_counting = true;
        for (int i = 0; i < 200; ++i) reader.Read(block, 1024, true);
        t_counting = false;
        EXPECT_EQ(g_allocations, 0) << clip->Name();
    }
}

TEST(MusicScoreTest, ASilentScoreIsSaidToBe) {
    MusicScore score(100, 1);
    score.AddTone({.start = 1.0, .length = 0.1});  // after its end
    score.Finish(kPeak);
    EXPECT_EQ(score.VoiceCount(), 0u);
    EXPECT_TRUE(score.IsSilent());
}

TEST(MusicScoreTest, AStreamedClipNeedsAScoreWithFrames) {
    EXPECT_EQ(AudioClip::CreateStreamed("None", nullptr), nullptr);
    EXPECT_EQ(AudioClip::CreateStreamed("Empty", std::make_shared<MusicScore>(0, 1)), nullptr);
}

TEST(MusicScoreTest, AStreamedClipIsMadeWholeForAWavFile) {
    const Pcm expected = FromBuffer();
    const std::vector<std::uint8_t> wav = Streamed()->ToWav();
    ASSERT_EQ(wav.size(), 44 + 2 * expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto s = static_cast<std::int16_t>(wav[44 + 2 * i] | (wav[45 + 2 * i] << 8));
        ASSERT_EQ(s, expected[i]) << "sample " << i;
    }
}

}  // namespace
}  // namespace engine
