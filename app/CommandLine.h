#pragma once

#include <optional>

#include "AppOptions.h"

// Parses argv; prints help or the error and gives nullopt with the exit code
// to use when the program should stop here.
class CommandLine {
public:
    static std::optional<AppOptions> Parse(int argc, char** argv, int& exitCode);
};
