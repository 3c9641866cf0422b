/*
 * Turns command-line level names into a type and number, and back again. Parse splits the text at
 * the first colon, looks up the left part as a type and reads the right part as a decimal integer.
 * ToString joins the two with a colon, so a parsed request written out parses again to an equal
 * one.
 */
#include "level/LevelRequest.h"

#include <charconv>

namespace {
std::optional<LevelType> TypeNamed(std::string_view name) {
    if (name == "normal")
        return LevelType::Normal;
    if (name == "mode")
        return LevelType::Mode;
    if (name == "bonus")
        return LevelType::Bonus;
    return std::nullopt;
}

const char* TypeName(LevelType type) {
    switch (type) {
        case LevelType::Mode:
            return "mode";
        case LevelType::Bonus:
            return "bonus";
        case LevelType::Normal:
            break;
    }
    return "normal";
}
}  // namespace

std::optional<LevelRequest> LevelRequest::Parse(std::string_view text, std::string& error) {
    const std::size_t colon = text.find(':');
    const std::optional<LevelType> type =
        colon == std::string_view::npos ? std::nullopt : TypeNamed(text.substr(0, colon));
    if (!type) {
        error = "Unknown level '" + std::string(text) + "': expected normal:N, mode:N or bonus:N";
        return std::nullopt;
    }
    const std::string_view digits = text.substr(colon + 1);
    int number = 0;
    const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops at the first character that is no digit, so "mode:3x" leaves end short of
    // the text and is refused. "mode:0" parses but fails the last test, and "mode:12" gives 12.
    if (digits.empty() || status != std::errc() || end != digits.data() + digits.size() || number < 1) {
        error = "Unknown level number in '" + std::string(text) + "': expected a whole number from 1";
        return std::nullopt;
    }
    return LevelRequest{*type, number};
}

std::string LevelRequest::ToString() const {
    return std::string(TypeName(type)) + ":" + std::to_string(number);
}
