/*
 * Measures what generated sounds cost to make, first the whole list of names and then three single
 * clips, and what a frame of playing one costs. Synthesis is the timed work in the first two
 * benchmarks; in the frame benchmark it happens once, before the loop.
 */
#include <benchmark/benchmark.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {
namespace {

// What start-up pays when the sound manager asks for every clip at once.
void BM_SynthesizeEveryClip(benchmark::State& state) {
    for (auto _ : state) {
        // A new ClipSynth for each pass, so no clip held by an earlier one can be reused.
        ClipSynth synth;
        for (const std::string& name : ClipSynth::Names()) benchmark::DoNotOptimize(synth.Get(name));
    }
}
BENCHMARK(BM_SynthesizeEveryClip)->Unit(benchmark::kMillisecond);

void BM_SynthesizeOne(benchmark::State& state, const char* name) {
    // Calls the static function directly, without a ClipSynth object in between.
    for (auto _ : state) benchmark::DoNotOptimize(ClipSynth::Synthesize(name));
}
BENCHMARK_CAPTURE(BM_SynthesizeOne, Ding, "Ding")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SynthesizeOne, Running, "Running")->Unit(benchmark::kMicrosecond);
// Reported in milliseconds, unlike the two effects above in microseconds; mind the unit when
// comparing them.
BENCHMARK_CAPTURE(BM_SynthesizeOne, BGM, "BGM")->Unit(benchmark::kMillisecond);

// A frame with the game's five sources and a fade running.
void BM_AudioFrame(benchmark::State& state) {
    AudioSystem system(std::make_unique<NullAudioBackend>());
    system.Mixer().AddGroup("BGM", "BGMVol");
    system.Mixer().AddGroup("FX", "FXVol");
    auto clip = ClipSynth::Synthesize("Ding");
    std::vector<std::unique_ptr<AudioSource>> sources;
    for (int i = 0; i < 5; ++i) {
        sources.push_back(std::make_unique<AudioSource>(system));
        sources.back()->SetOutputGroup(i == 0 ? "BGM" : "FX");
        // The five sources share one clip, so its synthesis is paid for once.
        sources.back()->SetClip(clip);
        sources.back()->SetLoop(true);
        sources.back()->Play();
    }
    for (auto _ : state) {
        // Starting the fade again each pass keeps one running in every update, as 1/60 s never
        // finishes a fade of 1 s.
        sources[0]->FadeTo(0.0f, 1.0);
        system.Update(1.0 / 60.0);
    }
}
BENCHMARK(BM_AudioFrame);

}  // namespace
}  // namespace engine
