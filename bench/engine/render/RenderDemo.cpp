// Draws every sprite of the atlas in a grid with its name, a gradient line
// and a Chinese caption, saves a screenshot, and prints how long the first
// presented frame took and the peak resident memory.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

// Seconds since the process started, from the kernel's own start stamp.
double SecondsSinceProcessStart() {
    // Word 22 of this file is the start time in clock ticks since boot. The loop counts words
    // split at white space, so the executable's name must not contain a space.
    std::ifstream stat("/proc/self/stat");
    std::string field;
    for (int i = 0; i < 22 && stat >> field; ++i) {
    }
    // Ticks become seconds since boot, the same scale as the first number in /proc/uptime. At 100
    // ticks a second, a start of 123456 is 1234.56 s, and an uptime of 1236.00 gives an age of
    // 1.44 s.
    double start = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    double uptime = 0;
    std::ifstream("/proc/uptime") >> uptime;
    return uptime - start;
}

void AddGrid(DrawList& list, const SpriteAtlas& atlas) {
    const float cell = 1.75f;
    int index = 0;
    for (const std::string& name : atlas.Names()) {
        if (name == "Background") {
            continue;
        }
        const VectorSprite& sprite = atlas.Find(name);
        // Five columns, with rows going down: index 7 is column 2 of row 1, at x = 0 and y = 3.35.
        // The index counts only the sprites drawn, so skipping the background leaves no gap.
        Vec2 center{-3.5f + cell * static_cast<float>(index % 5),
                    5.2f - 1.85f * static_cast<float>(index / 5)};
        Vec2 size = sprite.Size();
        // Fits the longer side to 1.2 units and keeps the proportions: a 2 by 1 sprite gets 0.6
        // and is drawn 1.2 by 0.6.
        float scale = 1.2f / std::max(size.x, size.y);
        Rect b = sprite.Bounds();
        DrawCommand& c = list.Add(SpriteShape{&sprite, {}}, 1);
        // A sprite's bounds need not be centred on its own origin, so the scaled middle of the
        // bounds is taken off to put the picture, not the origin, at the cell's centre.
        c.transform.position = center - Vec2{b.x + b.w * 0.5f, b.y + b.h * 0.5f} * scale;
        c.transform.scale = {scale, scale};
        TextShape label{
            .utf8 = name, .size = 0.26f, .color = Color::Hex(0x23435A), .align = TextAlign::Center};
        list.Add(label, 2).transform.position = center + Vec2{0, -0.68f};
        ++index;
    }
    // A block drawn long and flat keeps its corners.
    list.Add(SpriteShape{&atlas.Find("Wall"), {3.8f, 0.5f}}, 1).transform.position = {2.2f, -7.35f};
}

void AddLineAndCaption(DrawList& list) {
    PolylineShape line;
    // The end is included, giving 201 points, so that t reaches exactly 1. Beyond t = 0.85 the
    // line also climbs, by 0.6 at its tip.
    for (int i = 0; i <= 200; ++i) {
        float t = static_cast<float>(i) / 200.0f;
        line.points.push_back(
            {-4.0f + 3.6f * t, -7.3f + 0.35f * std::sin(t * 12.0f) + (t > 0.85f ? (t - 0.85f) * 4 : 0)});
    }
    line.width = 0.18f;
    line.gradient =
        Gradient({{Color::Hex(0x2F80ED), 0.0f}, {Color::Hex(0xF06292), 1.0f}}, {{1.0f, 0.0f}, {0.3f, 1.0f}});
    list.Add(line, 3);
    TextShape caption{.utf8 = "关卡 7  使用中  选\n通过第7关\n解锁此模式",
                      .size = 64.0f,
                      .color = Color::White(),
                      .align = TextAlign::Center,
                      .outlineWidth = 4.0f,
                      .outlineColor = Color::Hex(0x1F4E8C)};
    list.Add(caption, 10, 0, DrawSpace::Screen).transform.position = {540.0f, 40.0f};
}

}  // namespace

int main(int argc, char** argv) {
    auto begin = std::chrono::steady_clock::now();
    auto ms = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    };
    // Taken first, this is the time spent before main, which the steady clock started above cannot
    // see.
    double atMain = SecondsSinceProcessStart() * 1000.0;
    std::string out = argc > 1 ? argv[1] : "atlas.png";
    SpriteAtlas atlas;
    atlas.LoadDirectory(std::string(LOOLINE_CONTENT_DIR) + "/sprites");
    Font font;
    // All the text has to be added before Build below, which bakes the glyphs.
    for (const char* text : {"关卡 ", "使用中", "选", "通过第7关\n解锁此模式"}) {
        font.AddText(text);
    }
    double atlasMs = ms();
    font.Build();
    double fontMs = ms();
    auto window = Window::Open();
    if (!window) {
        return 1;
    }
    // The backend is given the address of the font and the window itself. Both are declared
    // earlier, so they are destroyed after it.
    auto backend = SdlRenderBackend::Create(*window, &font);
    if (!backend) {
        return 1;
    }
    double windowMs = ms();
    Camera camera;
    camera.SetOrthographicSize(8.0f);
    DrawList list;
    list.Add(SpriteShape{&atlas.Find("Background"), {}}, -10);
    AddGrid(list, atlas);
    AddLineAndCaption(list);
    // Sorted once, after the last Add; every Render below reuses the same list.
    list.Sort();
    backend->Render(list, camera);
    backend->Present();
    // Read straight after the first Present, before the screenshot and the extra frames can add to
    // it.
    double firstPresent = SecondsSinceProcessStart();
    double presentMs = ms();
    // Drawn again because the back buffer's contents cannot be relied on after a present. The
    // capture must come between this Render and the next Present.
    backend->Render(list, camera);
    bool saved = Screenshot::Capture(*backend, out);
    backend->Present();
    // Thirty more frames let the peak memory figure include steady running as well as start-up.
    for (int frame = 0; frame < 30; ++frame) {
        window->PollEvents();
        backend->Render(list, camera);
        backend->Present();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The marks from ms() are running totals, so each phase is the difference of two neighbours.
    // Both printf calls together write one JSON object on a single line.
    std::printf(
        "{\"main_ms\":%.0f,\"atlas_ms\":%.1f,\"font_ms\":%.1f,\"window_ms\":%.1f,\"present_ms\":%.1f,",
        atMain, atlasMs, fontMs - atlasMs, windowMs - fontMs, presentMs - windowMs);
    std::printf(
        "\"renderer\":\"%s\",\"first_present_ms\":%.0f,\"peak_rss_mb\":%.1f,\"sprites\":%zu,\"glyphs\":%d,"
        "\"vertices\":%d,\"screenshot\":%s}\n",
        backend->RendererName().c_str(), firstPresent * 1000.0, static_cast<double>(usage.ru_maxrss) / 1024.0,
        atlas.Size(), font.GlyphCount(), backend->Translator().VertexCount(), saved ? "true" : "false");
    // A failed screenshot also fails the process, so a script can rely on the exit code.
    return saved ? 0 : 1;
}
