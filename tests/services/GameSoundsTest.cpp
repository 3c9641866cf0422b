#include "services/sound/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/ClipReader.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/ReadInBlocks.h"
#include "engine/log/Log.h"

namespace {

// Every clip the game's sound manager and screens ask for.
const char* const kGameClips[] = {"Ding",  "CollectCoin", "CollectCoin1", "SubwayCoin", "Oof",
                                  "Punch", "Wow",         "Fart",         "Footstep",   "Running",
                                  "Spin",  "ClockTick",   "RewardClick",  "Click",      "Purchase",
                                  "Win",   "Lose",        "BGM",          "Lobby"};

using Pcm = std::vector<std::int16_t>;

// `frames` samples of a mono clip as a player hears them, read `block` at a
// time: the music is made as it is read, the effects come from memory.
Pcm Heard(std::shared_ptr<const engine::AudioClip> clip, std::size_t frames, std::size_t block, bool loop) {
    engine::ClipReader reader(std::move(clip));
    return engine::ReadInBlocks(reader, frames, block, loop);
}

Pcm Whole(const std::shared_ptr<const engine::AudioClip>& clip) {
    return Heard(clip, clip->FrameCount(), 4096, false);
}

int Peak(const Pcm& samples) {
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

double Rms(const Pcm& samples) {
    double sum = 0.0;
    for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// FNV-1a over the samples' bytes, low byte first.
std::uint64_t Fingerprint(const std::vector<std::int16_t>& samples) {
    std::uint64_t hash = 1469598103934665603ull;
    for (std::int16_t s : samples) {
        const auto u = static_cast<std::uint16_t>(s);
        hash = (hash ^ (u & 0xFFu)) * 1099511628211ull;
        hash = (hash ^ (u >> 8)) * 1099511628211ull;
    }
    return hash;
}

class GameSoundsTest : public ::testing::Test {
protected:
    engine::ClipSynth synth_{GameSounds::Recipes()};
};

TEST_F(GameSoundsTest, EveryGameClipIsAudibleAndNeverClips) {
    for (const char* name : kGameClips) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(synth_.Knows(name));
        auto clip = synth_.Get(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->Channels(), 1);
        const Pcm samples = Whole(clip);
        EXPECT_GT(Peak(samples), 20000);
        EXPECT_LT(Peak(samples), 32000);
        EXPECT_GT(Rms(samples), 600.0);
    }
}

TEST_F(GameSoundsTest, EffectsAreShortAndMusicRunsSeveralSeconds) {
    for (const std::string& name : synth_.Names()) {
        auto clip = synth_.Get(name);
        if (name == "BGM" || name == "Lobby") {
            EXPECT_GE(clip->LengthSeconds(), 8.0) << name;
        } else {
            EXPECT_LE(clip->LengthSeconds(), 2.0) << name;
            EXPECT_GE(clip->LengthSeconds(), 0.05) << name;
        }
    }
}

TEST_F(GameSoundsTest, TheSameNameAlwaysGivesTheSameSamples) {
    for (const std::string& name : synth_.Names()) {
        EXPECT_EQ(Whole(synth_.Synthesize(name)), Whole(synth_.Get(name))) << name;
    }
}

TEST_F(GameSoundsTest, LoopsJoinWithoutAClick) {
    for (const char* name : {"Running", "ClockTick", "BGM", "Lobby"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(synth_.IsLoopable(name));
        const Pcm s = Whole(synth_.Get(name));
        EXPECT_LT(std::abs(static_cast<int>(s.front())), 300);
        EXPECT_LT(std::abs(static_cast<int>(s.back())), 300);
    }
    EXPECT_FALSE(synth_.IsLoopable("Win"));
}

// The sounds as players have heard them since they were first made: a change
// to a recipe or to the engine's synthesizer that alters a single sample
// shows here. Change a fingerprint only with the sound it stands for.
TEST_F(GameSoundsTest, EverySoundKeepsItsSamples) {
    struct Case {
        const char* name;
        std::size_t samples;
        std::uint64_t fingerprint;
    };
    const Case cases[] = {
        {"Ding", 39690, 0x5d2a2cd447a74125},         {"CollectCoin", 22050, 0x4a2e3d305fd77961},
        {"CollectCoin1", 26460, 0x7c7a855c355f4ff4}, {"SubwayCoin", 19845, 0x7d8b0459c4738c04},
        {"Oof", 16758, 0xcfc9668c1ac3fa48},          {"Punch", 13230, 0x4bf42b18dc6336ee},
        {"Wow", 35280, 0x00d6188385007147},          {"Fart", 26460, 0xdfec1043b171ffd9},
        {"Footstep", 7056, 0xbabe5b2b84f7ddc3},      {"Running", 44100, 0x20180b9d1db89da5},
        {"Spin", 66150, 0x0fa517c6495b2ee2},         {"ClockTick", 44100, 0xd0f7d724b559df98},
        {"RewardClick", 4410, 0xb94cdbe90604c637},   {"Click", 2646, 0xac84de2acc2a36e5},
        {"Purchase", 35280, 0x1a1a0a14bf7d6cfb},     {"Win", 57330, 0x5696e6a66e4aab33},
        {"Lose", 83790, 0x848ecc8ea0a445ae},         {"BGM", 352800, 0x373454d81484004e},
        {"Lobby", 423360, 0x53dc287e16a4f757},
    };
    ASSERT_EQ(synth_.Names().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = synth_.Get(c.name);
        ASSERT_TRUE(clip);
        const Pcm samples = Whole(clip);
        EXPECT_EQ(samples.size(), c.samples);
        EXPECT_EQ(Fingerprint(samples), c.fingerprint);
    }
}

// The music is made as it plays, in whatever blocks the device asks for: a
// block size that does not divide the loop, the block that spans the loop's
// end, and the second pass all give the samples pinned above, and the clip
// itself holds none of them.
TEST_F(GameSoundsTest, TheMusicStreamsItsSamplesInBlocksOfAnySize) {
    struct Track {
        const char* name;
        std::size_t frames;
        std::uint64_t fingerprint;
    };
    const Track tracks[] = {{"BGM", 352800, 0x373454d81484004e}, {"Lobby", 423360, 0x53dc287e16a4f757}};
    for (const Track& track : tracks) {
        auto clip = synth_.Get(track.name);
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->Samples().empty()) << track.name << " is held whole";
        ASSERT_EQ(clip->FrameCount(), track.frames);
        for (std::size_t block : {1u, 441u, 1000u, 1024u, 4097u}) {
            SCOPED_TRACE(std::string(track.name) + " in blocks of " + std::to_string(block));
            const Pcm twice = Heard(clip, 2 * track.frames, block, true);
            ASSERT_EQ(twice.size(), 2 * track.frames);
            EXPECT_EQ(Fingerprint(Pcm(twice.begin(), twice.begin() + track.frames)), track.fingerprint);
            EXPECT_EQ(Fingerprint(Pcm(twice.begin() + track.frames, twice.end())), track.fingerprint);
        }
    }
}

TEST_F(GameSoundsTest, EveryRecipeMakesItsSoundWithoutAComplaint) {
    engine::LogCapture log;
    engine::ClipSynth synth(GameSounds::Recipes());
    for (const std::string& name : synth.Names()) EXPECT_TRUE(synth.Synthesize(name)) << name;
    for (const engine::LogLine& line : log.Lines()) ADD_FAILURE() << line.text;
}

}  // namespace
