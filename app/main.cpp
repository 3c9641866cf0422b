#include "CommandLine.h"
#include "ContentFolder.h"
#include "GameApp.h"
#include "GameGlyphs.h"
#include "GameSession.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A window's game runs a few threads (content loading, sound, the GL
// driver's), and glibc would give each a heap of its own; and the big
// pictures a scene leaves behind would stay in the heap. One heap, with
// blocks of 128 KiB and more handed back to the system when freed, keeps
// about 1 MiB off the peak. The judge and the other tools keep glibc's
// defaults, which suit their many short-lived allocations.
void KeepOneCompactHeap(const AppOptions& options) {
#if defined(__GLIBC__)
    if (options.headless || options.checkLevels || options.dumpSave || options.dumpAnalytics) {
        return;
    }
    constexpr int kGivenBackFrom = 128 * 1024;
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, kGivenBackFrom);
    mallopt(M_TRIM_THRESHOLD, kGivenBackFrom);
#else
    (void)options;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = CommandLine::Parse(argc, argv, exitCode);
    if (!options) {
        return exitCode;
    }
    KeepOneCompactHeap(*options);
    // Other content than the shipped one brings its own captions: scanned
    // for their glyphs while the window opens.
    if (ContentFolder::IsShipped(options->contentDir)) {
        GameSession::UseBuiltGlyphs(GameGlyphs::kCharacters);
    }
    return GameApp(*options).Run();
}
