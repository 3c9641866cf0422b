#pragma once

#include <vector>

#include "data/Build.h"

// A toilet that can be built, with its stages in order.
struct BuildToilet {
    int index = 0;
    std::vector<Build> builds;
};
