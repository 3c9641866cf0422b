#pragma once

#include <vector>

// The winning moments of a release sweep and its longest run of wins.
class ReleaseWindow {
public:
    struct Run {
        int start = 0;
        int length = 0;
    };

    // A sweep over the whole cycle is a circle (the cycle repeats, so a run
    // may wrap from the last moment to the first); one cut short is not.
    static Run Longest(const std::vector<bool>& wins, bool circle);
};
