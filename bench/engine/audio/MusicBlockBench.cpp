#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipReader.h"
#include "engine/audio/MusicSynth.h"

namespace engine {
namespace {

// As busy as the game's tracks: a square lead, a bass, off-beat chords and
// the drums, 16 beats at 120 a minute (8 s).
MusicSynth::Song Busy() {
    MusicSynth::Song song;
    song.parts = {
        {"E5 G5 C6 - B5 G5 E5 G5 | A5 - E5 A5 C6 - B5 A5 | F5 A5 C6 - A5 F5 G5 A5 | G5 - B5 D6 C6 B5 A5 B5",
         0.5, SynthBuffer::Wave::Square, 0.16f, 2.5},
        {"C3 G3 E3 G3 | A2 E3 C3 E3 | F2 C3 A2 C3 | G2 D3 B2 D3", 1.0, SynthBuffer::Wave::Triangle, 0.4f,
         1.5},
        {". C4+E4+G4 . C4+E4+G4 | . C4+E4+A4 . C4+E4+A4 | . C4+F4+A4 . C4+F4+A4 | . B3+D4+G4 . B3+D4+G4", 1.0,
         SynthBuffer::Wave::Triangle, 0.06f, 6.0},
    };
    return song;
}

std::shared_ptr<const AudioClip> Streamed() {
    std::vector<std::string> problems;
    return AudioClip::CreateStreamed("Busy", MusicSynth::Score(Busy(), problems));
}

// The same loop held whole in memory, as the music was played before it streamed.
std::shared_ptr<const AudioClip> Held() {
    auto streamed = Streamed();
    std::vector<std::int16_t> samples(streamed->FrameCount());
    ClipReader(streamed).Read(samples.data(), samples.size(), false);
    return AudioClip::Create("Busy", 1, std::move(samples));
}

// What the audio thread pays for 10 ms of music (441 frames), read on
// through the whole loop and across its end.
void BM_MusicTenMilliseconds(benchmark::State& state, bool streamed) {
    ClipReader reader(streamed ? Streamed() : Held());
    std::int16_t block[441];
    for (auto _ : state) {
        reader.Read(block, 441, true);
        benchmark::DoNotOptimize(block);
    }
}
BENCHMARK_CAPTURE(BM_MusicTenMilliseconds, streamed, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MusicTenMilliseconds, held, false)->Unit(benchmark::kMicrosecond);

// What start-up pays for a track: its score and the pass that finds its
// loudness.
void BM_MusicScore(benchmark::State& state) {
    const MusicSynth::Song song = Busy();
    for (auto _ : state) {
        std::vector<std::string> problems;
        benchmark::DoNotOptimize(MusicSynth::Score(song, problems));
    }
}
BENCHMARK(BM_MusicScore)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
