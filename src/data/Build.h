#pragma once

#include <string>

// One stage of a toilet build.
struct Build {
    int cost = 0;        // authored, read by nothing
    std::string sprite;  // atlas sprite of the stage
};
