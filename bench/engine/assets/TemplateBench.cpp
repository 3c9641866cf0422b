// Template costs behind level loading: a level of ~50 objects must
// instantiate well under 1 ms; parsing and validation happen once per load.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/World.h"

namespace {

// Carries a list of points and both kinds of reference, to an object and to a component, so
// instantiating has links to resolve as well as values to copy.
struct Walker : engine::Component {
    float speed = 0;
    std::vector<engine::Vec2> path;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Walker> partner;
};

// The plain case beside Walker: two simple values and no references.
struct Prop : engine::Component {
    int value = 0;
    std::string label;
};

// The registry is a function static filled by the initializer of a second static, so the types are
// registered on the first call and later calls only return it.
const engine::ComponentRegistry& Registry() {
    static engine::ComponentRegistry registry;
    static bool once = [] {
        registry.Register<Walker>("Walker")
            .Field("speed", &Walker::speed)
            .Field("path", &Walker::path)
            .Field("target", &Walker::target)
            .Field("partner", &Walker::partner);
        registry.Register<Prop>("Prop").Field("value", &Prop::value).Field("label", &Prop::label);
        return true;
    }();
    (void)once;
    return registry;
}

// A root with `count - 1` children, each with two components; every walker
// references the next child and its walker, as a level's characters and
// toilets do.
std::string LevelJson(int count) {
    // Built by hand as text. The root counts as one object, so a count of 50 gives children o1 to
    // o49.
    std::string json = R"({"root": {"children": [)";
    for (int i = 1; i < count; ++i) {
        const std::string id = std::to_string(i);
        // Wraps round to the first child: with 50 objects, 1 points to 2, 48 to 49, and 49 back to
        // 1. No reference is left without a target.
        const std::string next = std::to_string(i % (count - 1) + 1);
        json += i > 1 ? "," : "";
        json += R"({"id": "o)" + id + R"(", "name": "Object)" + id + R"(", "position": [)" + id + ", 1], ";
        json +=
            R"("components": [{"type": "Walker", "fields": {"speed": 2.5, "path": [[0, 0], [1, 2], [3, 4]], )";
        // Both references use the same id; the declared field type decides whether the object or
        // its Walker is meant.
        json += R"("target": {"ref": "o)" + next + R"("}, "partner": {"ref": "o)" + next + R"("}}}, )";
        json += R"({"type": "Prop", "fields": {"value": 3, "label": "prop"}}]})";
    }
    return json + "]}}";
}

void BM_InstantiateLevel(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    // Parsed once before the loop, so the timing covers instantiation alone.
    auto level =
        engine::Template::Parse(LevelJson(static_cast<int>(state.range(0))), "Level_1", Registry()).value;
    engine::World world;
    for (auto _ : state) {
        engine::GameObject& root = level->Instantiate(world, engine::Vec2{0, 0});
        benchmark::DoNotOptimize(&root);
        // Clearing away the level and running a frame stay off the clock. Without the Destroy,
        // each pass would add another level to the same world.
        state.PauseTiming();
        world.Destroy(root);
        world.Tick(1.0f / 60.0f);
        state.ResumeTiming();
    }
    // Counts objects, root included, so the runs with 50 and 200 can be compared per object.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InstantiateLevel)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_ParseLevel(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const std::string json = LevelJson(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The text is built beforehand, while the parse and the release of its result fall inside
        // the timed loop.
        auto result = engine::Template::Parse(json, "Level_1", Registry());
        benchmark::DoNotOptimize(result.value.get());
    }
}
BENCHMARK(BM_ParseLevel)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
