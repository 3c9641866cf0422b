/*
 * Finds the longest run of wins by measuring from each win that does not continue an earlier one;
 * on a tie the earliest start stays.
 */
#include "judge/ReleaseWindow.h"

#include <algorithm>

ReleaseWindow::Run ReleaseWindow::Longest(const std::vector<bool>& wins, bool circle) {
    const int n = static_cast<int>(wins.size());
    // A full circle of wins has no such start, so it is answered here; an empty sweep gives length
    // 0.
    if (std::all_of(wins.begin(), wins.end(), [](bool w) { return w; }))
        return {0, n};
    Run best;
    for (int start = 0; start < n; ++start) {
        const bool continues = start > 0 ? wins[start - 1] : circle && wins[n - 1];
        if (!wins[start] || continues)
            continue;
        int length = 0;
        while (length < n && wins[(start + length) % n] && (circle || start + length < n)) ++length;
        if (length > best.length)
            best = {start, length};
    }
    return best;
}
