// What the level judge pays per level: every play of one level (the hint,
// the release sweep over its traps' cycle, the baselines, the jittered
// copies), with the content loaded once as --check-levels loads it.

#include <benchmark/benchmark.h>

#include "LevelJudge.h"
#include "SharedContent.h"
#include "engine/log/Log.h"

namespace {

void JudgeOneLevel(benchmark::State& state, const char* level) {
    engine::Log::SetQuiet(true);
    auto shared = SharedContent::Load(LOOLINE_CONTENT_DIR);
    LevelJudge::Options options;
    options.contentDir = LOOLINE_CONTENT_DIR;
    LevelJudge judge(options);
    double played = 0.0;
    for (auto _ : state) {
        const nlohmann::json record = judge.Judge(level, *shared);
        if (record.contains("error")) {
            state.SkipWithError(record["error"].get<std::string>().c_str());
            return;
        }
        played += record["_game_seconds"].get<double>();
        state.counters["plays"] = record["_plays"].get<double>();
    }
    // Seconds of play judged per CPU second: --check-levels' real-time ratio.
    state.counters["x_real_time"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}

// A moving level: its sweep and two baselines play every release moment.
void BM_JudgeMovingLevel(benchmark::State& state) {
    JudgeOneLevel(state, "normal:25");
}
// The busiest still level: the hint, the baselines once, the jitter.
void BM_JudgeBusyStillLevel(benchmark::State& state) {
    JudgeOneLevel(state, "normal:90");
}
BENCHMARK(BM_JudgeMovingLevel)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_JudgeBusyStillLevel)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
