/*
 * Marks which draw commands of two successive frames are equal, with one flag per command on each
 * side, so whatever stays false has changed, come or gone.
 */
#include "engine/render/internal/StillCommands.h"

namespace engine {

StillCommands::Match StillCommands::Find(const std::vector<DrawCommand>& now,
                                         const std::vector<DrawCommand>& before) {
    const std::size_t n = now.size();
    const std::size_t m = before.size();
    Match match{std::vector<bool>(n, false), std::vector<bool>(m, false)};
    if (n == m) {
        for (std::size_t i = 0; i < n; ++i) {
            const bool same = now[i] == before[i];
            match.now[i] = same;
            match.before[i] = same;
        }
        return match;
    }
    std::size_t front = 0;
    for (; front < n && front < m && now[front] == before[front]; ++front) {
        match.now[front] = true;
        match.before[front] = true;
    }
    // Stopping at `front` keeps a command from being paired twice. For A B C after A C, `front` is
    // 1, `back` 1 pairs the two Cs, and B stays false.
    for (std::size_t back = 1; back <= n - front && back <= m - front; ++back) {
        if (!(now[n - back] == before[m - back])) {
            break;
        }
        match.now[n - back] = true;
        match.before[m - back] = true;
    }
    return match;
}

}  // namespace engine
