/*
 * Times making the game's sounds from their recipes, first the whole set and then three clips
 * singly.
 */
#include <benchmark/benchmark.h>

#include "engine/audio/ClipSynth.h"
#include "services/sound/GameSounds.h"

namespace {

// What start-up pays when the sound manager asks for every clip at once.
void BM_SynthesizeEveryClip(benchmark::State& state) {
    for (auto _ : state) {
        // Built anew in each iteration, so no clip made in an earlier one can be reused.
        engine::ClipSynth synth(GameSounds::Recipes());
        for (const std::string& name : synth.Names()) benchmark::DoNotOptimize(synth.Get(name));
    }
}
BENCHMARK(BM_SynthesizeEveryClip)->Unit(benchmark::kMillisecond);

void BM_SynthesizeOne(benchmark::State& state, const char* name) {
    // Made outside the loop, so only the synthesis of the named clip is timed.
    const engine::ClipSynth synth(GameSounds::Recipes());
    for (auto _ : state) benchmark::DoNotOptimize(synth.Synthesize(name));
}
BENCHMARK_CAPTURE(BM_SynthesizeOne, Ding, "Ding")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SynthesizeOne, Running, "Running")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SynthesizeOne, BGM, "BGM")->Unit(benchmark::kMillisecond);

}  // namespace
