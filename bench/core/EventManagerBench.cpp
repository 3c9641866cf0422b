/*
 * Measures the event bus: emitting to one or ten listeners, adding and removing a listener, a
 * delayed event and a name without listeners. The bus is static state shared by the benchmarks, so
 * each one starts with FillVocabulary, which resets it and registers a background listener per
 * name, and resets it again at the end.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "engine/log/Log.h"

namespace {

struct Counter {
    void Hit() { ++hits; }
    long hits = 0;
};

// A bus as busy as a level's: every name of the vocabulary has a listener.
void FillVocabulary(Counter& counter) {
    EventManager::ResetForTests();
    engine::Log::SetQuiet(true);
    for (std::string_view name : EventConstants::All) {
        EventManager::StartListening(name, EventCallback(&counter, &Counter::Hit));
    }
}

void BM_EmitToListeners(benchmark::State& state) {
    Counter background;
    FillVocabulary(background);
    Counter counters[10];
    // Starts at 1 because the background listener is the first one. Arg(10) adds nine, in
    // counters[1] to counters[9]; a larger argument would run past the array.
    for (int i = 1; i < state.range(0); ++i) {
        EventManager::StartListening(EventConstants::CHECK_WIN, EventCallback(&counters[i], &Counter::Hit));
    }
    for (auto _ : state) {
        EventManager::EmitEvent(EventConstants::CHECK_WIN);
    }
    benchmark::DoNotOptimize(background.hits);
    // The callbacks point at counters on this stack frame, so the bus is emptied before they go
    // away.
    EventManager::ResetForTests();
}
BENCHMARK(BM_EmitToListeners)->Arg(1)->Arg(10);

void BM_RegisterAndRemove(benchmark::State& state) {
    Counter counter;
    FillVocabulary(counter);
    Counter mine;
    for (auto _ : state) {
        EventManager::StartListening(EventConstants::MOVE_PLAYER, EventCallback(&mine, &Counter::Hit));
        // A second callback is built from the same object and method, so the time covers building
        // both.
        EventManager::StopListening(EventConstants::MOVE_PLAYER, EventCallback(&mine, &Counter::Hit));
    }
    EventManager::ResetForTests();
}
BENCHMARK(BM_RegisterAndRemove);

void BM_DelayedRoundTrip(benchmark::State& state) {
    Counter counter;
    FillVocabulary(counter);
    // A clock moved by hand: an event emitted at 0 with a delay of 1 is due once now is 1, without
    // any real waiting.
    double now = 0.0;
    EventManager::SetRealClock([&now] { return now; });
    for (auto _ : state) {
        EventManager::EmitEvent(EventConstants::CREATE_LINE, 1.0f);
        now += 1.0;
        EventManager::DeliverDue();
    }
    benchmark::DoNotOptimize(counter.hits);
    EventManager::ResetForTests();
}
BENCHMARK(BM_DelayedRoundTrip);

void BM_EmitUnknownName(benchmark::State& state) {
    Counter counter;
    FillVocabulary(counter);
    for (auto _ : state) {
        EventManager::EmitEvent("neverRegistered");
    }
    EventManager::ResetForTests();
}
BENCHMARK(BM_EmitUnknownName);

}  // namespace
