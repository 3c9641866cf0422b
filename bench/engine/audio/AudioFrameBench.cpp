/*
 * Times one AudioSystem update with five looping sources on a null backend, one in the music group
 * and four in the effects group, sharing a short generated tone.
 */
#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SynthBuffer.h"

namespace engine {
namespace {

// A frame with the game's five sources and a fade running.
void BM_AudioFrame(benchmark::State& state) {
    AudioSystem system(std::make_unique<NullAudioBackend>());
    system.Mixer().AddGroup("BGM", "BGMVol");
    system.Mixer().AddGroup("FX", "FXVol");
    SynthBuffer tone(0.9);
    tone.AddTone({.length = 0.9, .decay = 5.0});
    auto clip = AudioClip::Create("Tone", 1, tone.ToPcm(0.8f));
    std::vector<std::unique_ptr<AudioSource>> sources;
    for (int i = 0; i < 5; ++i) {
        sources.push_back(std::make_unique<AudioSource>(system));
        sources.back()->SetOutputGroup(i == 0 ? "BGM" : "FX");
        sources.back()->SetClip(clip);
        // The tone lasts 0.9 s, so without looping the sources would run out during a long
        // benchmark.
        sources.back()->SetLoop(true);
        sources.back()->Play();
    }
    for (auto _ : state) {
        // Restarted on every pass: a 1 s fade would be over after about 60 updates, and later ones
        // would measure no fade.
        sources[0]->FadeTo(0.0f, 1.0);
        system.Update(1.0 / 60.0);
    }
}
BENCHMARK(BM_AudioFrame);

}  // namespace
}  // namespace engine
