#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "gameplay/HintSolver.h"

// The lines of a --lines file (docs/cli.md): {"lines": [[[x, y], ...], ...]}.
class LinesFile {
public:
    // Nullopt with `error` naming the file, the JSON path and the reason.
    static std::optional<HintSolver::Lines> Read(const std::filesystem::path& file, std::string& error);
};
