/*
 * Times the processor side of drawing: building a draw list, sorting it, turning it into vertices,
 * and measuring or baking text. The scene helpers feed the benchmarks below, which differ mainly
 * in what they place inside the timed loop: work done before the loop is free, work inside it is
 * counted. The atlas and the caption font are built once on first use and shared for the rest of
 * the process. Results go through DoNotOptimize so that the compiler cannot drop the work that
 * produced them.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "engine/log/Log.h"
#include "engine/render/DrawListTranslator.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteAtlas.h"

using namespace engine;

namespace {

// Loaded by the first call and kept until the process ends. The lists from BusyFrame hold pointers
// to its sprites, so the atlas must outlive them.
const SpriteAtlas& Atlas() {
    static SpriteAtlas atlas = [] {
        SpriteAtlas a;
        a.LoadDirectory(std::string(LOOLINE_CONTENT_DIR) + "/sprites");
        return a;
    }();
    return atlas;
}

// The IsBuilt check makes the first caller pay for the bake. Callers fetch the font before their
// loop to keep that cost out of the timing.
Font& CaptionFont() {
    static Font font;
    if (!font.IsBuilt()) {
        font.AddText("关卡 使用中选通过第7关\n解锁此模式");
        font.Build();
    }
    return font;
}

PolylineShape DrawnLine(int index, int points) {
    PolylineShape line;
    for (int p = 0; p < points; ++p) {
        float t = static_cast<float>(p) * 0.05f;
        line.points.push_back(
            {-4.0f + t * 0.8f, -6.0f + static_cast<float>(index) + 0.5f * std::sin(t * 2.0f)});
    }
    line.width = 0.2f;
    line.gradient = Gradient({{Color::Hex(0x2F80ED), 0}, {Color::Hex(0xF06292), 1}}, {{1, 0}, {0.4f, 1}});
    return line;
}

// A busy level: 300 sprites of the atlas and 10 drawn lines of 200 points.
DrawList BusyFrame() {
    DrawList list;
    std::vector<std::string> names = Atlas().Names();
    for (int i = 0; i < 300; ++i) {
        // The modulo repeats the atlas until 300 sprites are placed, so the atlas must hold at
        // least one.
        const VectorSprite& sprite = Atlas().Find(names[static_cast<size_t>(i) % names.size()]);
        DrawCommand& c = list.Add(SpriteShape{&sprite, {}}, i % 4, i);
        // Twenty columns and fifteen rows: i = 47 is column 7 of row 2, at x = -1.2 and y = -5.
        c.transform.position = {-4.0f + static_cast<float>(i % 20) * 0.4f,
                                -7.0f + static_cast<float>(i / 20)};
        c.transform.scale = {0.3f, 0.3f};
        c.transform.rotation = static_cast<float>(i);
    }
    for (int l = 0; l < 10; ++l) {
        list.Add(DrawnLine(l, 200), 5, l);
    }
    return list;
}

void BM_TranslateBusyFrame(benchmark::State& state) {
    DrawList list = BusyFrame();
    list.Sort();
    DrawListTranslator translator;
    Camera camera;
    camera.SetOrthographicSize(8.0f);
    for (auto _ : state) {
        // The list and the translator both outlive the iteration, so the same sorted commands are
        // translated each time and building them is not counted.
        translator.Translate(list, camera, {0, 0, 540, 960});
        benchmark::DoNotOptimize(translator.VertexCount());
    }
    state.counters["vertices"] = translator.VertexCount();
}
BENCHMARK(BM_TranslateBusyFrame)->Unit(benchmark::kMicrosecond);

// Ten lines of 200 points as LineRenderers draw them, frame after frame:
// unchanged (0), one fading as a hint pulses (1), one drawn on by a point
// each frame (2), or every line tessellated afresh (3).
void BM_TranslateDrawnLines(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    std::vector<PolylineShape> lines;
    for (int l = 0; l < 10; ++l) {
        // In mode 2 the first line starts short, at 20 points, to leave room for growth; the other
        // nine keep 200.
        lines.push_back(DrawnLine(l, mode == 2 && l == 0 ? 20 : 200));
        // Keys run from 1 to 10, so no line shares one and none gets 0, the value mode 3 gives
        // every line to have it tessellated each frame.
        lines.back().meshKey = mode == 3 ? 0 : static_cast<std::uint64_t>(l + 1);
    }
    DrawListTranslator translator;
    Camera camera;
    camera.SetOrthographicSize(8.0f);
    int frame = 0;
    for (auto _ : state) {
        PolylineShape& first = lines.front();
        if (mode == 1) {
            // Alpha climbs from 0.2 towards 1 over 60 frames and then drops back: frame 30 gives
            // 0.6, frame 59 about 0.99.
            first.gradient.SetAllAlpha(0.2f + 0.8f * static_cast<float>(frame % 60) / 60.0f);
        } else if (mode == 2) {
            first.points.push_back(first.points.back() + Vec2{0.04f, 0.01f * static_cast<float>(frame % 7)});
            // The line grows by one point a frame up to 400. The push that makes 401 cuts it back
            // to 20, so the cost per frame stays bounded however many iterations run.
            if (first.points.size() > 400) {
                first.points.resize(20);
            }
        }
        ++frame;
        // Copied into the frame's list, as a LineRenderer does.
        DrawList list;
        for (const PolylineShape& line : lines) {
            list.Add(line, 5);
        }
        translator.Translate(list, camera, {0, 0, 540, 960});
        benchmark::DoNotOptimize(translator.VertexCount());
    }
    state.counters["vertices"] = translator.VertexCount();
}
BENCHMARK(BM_TranslateDrawnLines)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// What a headless frame pays: the commands only, no triangles.
void BM_BuildAndSortBusyFrame(benchmark::State& state) {
    for (auto _ : state) {
        // Built inside the loop, so each iteration sorts a fresh list rather than one already in
        // order.
        DrawList list = BusyFrame();
        list.Sort();
        benchmark::DoNotOptimize(list.Size());
    }
}
BENCHMARK(BM_BuildAndSortBusyFrame)->Unit(benchmark::kMicrosecond);

// The whole per-frame cost: build the commands, sort them, translate.
void BM_BuildSortTranslateBusyFrame(benchmark::State& state) {
    // Kept across iterations while the list is rebuilt, so whatever the translator holds between
    // calls carries over from frame to frame.
    DrawListTranslator translator;
    Camera camera;
    camera.SetOrthographicSize(8.0f);
    for (auto _ : state) {
        DrawList list = BusyFrame();
        list.Sort();
        translator.Translate(list, camera, {0, 0, 540, 960});
        benchmark::DoNotOptimize(translator.VertexCount());
    }
}
BENCHMARK(BM_BuildSortTranslateBusyFrame)->Unit(benchmark::kMicrosecond);

void BM_MeasureCaption(benchmark::State& state) {
    Font& font = CaptionFont();
    for (auto _ : state) {
        benchmark::DoNotOptimize(font.Measure("通过第7关\n解锁此模式", 64.0f));
    }
}
BENCHMARK(BM_MeasureCaption);

void BM_TranslateCaption(benchmark::State& state) {
    DrawListTranslator translator;
    translator.SetFont(&CaptionFont());
    DrawList list;
    TextShape text{.utf8 = "关卡 17", .size = 80.0f, .align = TextAlign::Center, .outlineWidth = 4.0f};
    list.Add(text, 0, 0, DrawSpace::Screen).transform.position = {540, 100};
    for (auto _ : state) {
        translator.Translate(list, Camera{}, {0, 0, 540, 960});
        benchmark::DoNotOptimize(translator.VertexCount());
    }
}
BENCHMARK(BM_TranslateCaption);

void BM_BakeFont(benchmark::State& state) {
    // Keeps log lines out of the benchmark's report.
    Log::SetQuiet(true);
    for (auto _ : state) {
        // A new font each time, because the shared one is already built after its first use. The
        // fixed count of five iterations limits how long the bakes take.
        Font font;
        font.AddText("关卡 使用中选通过第7关\n解锁此模式");
        benchmark::DoNotOptimize(font.Build());
    }
}
BENCHMARK(BM_BakeFont)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
