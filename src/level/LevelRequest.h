#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/GameEnums.h"

// A level named on the command line: "normal:N", "mode:N" or "bonus:N".
struct LevelRequest {
    LevelType type = LevelType::Normal;
    int number = 0;

    // Nothing, with the reason in `error`, for any other text.
    static std::optional<LevelRequest> Parse(std::string_view text, std::string& error);
    std::string ToString() const;
};
