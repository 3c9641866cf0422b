/*
 * Converts a stored value to the type the caller asks for by visiting the variant with one lambda
 * per alternative. Texts become numbers through ParseDouble, and AsLong passes doubles and parsed
 * texts through SaturatingTrunc. The stored value itself never changes.
 */
#include "KorbaltFoundation/remoteconfig/RemoteConfigValue.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace KorbaltFoundation {
namespace {

// Joins several lambdas into one callable, so that std::visit can pick the one matching the held
// alternative.
template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// A double as a whole number: truncated, and pinned to the int64 range, since
// a converted value out of range is undefined. NaN reads as 0.
std::int64_t SaturatingTrunc(double value) {
    // INT64_MAX has no exact double but 2^63 has, hence >= at the top; -2^63 itself fits and
    // passes the lower test.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (std::isnan(value))
        return 0;
    if (value >= kTwoTo63)
        return INT64_MAX;
    if (value < -kTwoTo63)
        return INT64_MIN;
    return static_cast<std::int64_t>(std::trunc(value));
}

// The whole text must be a number: "2.5" gives 2.5, while "2.5s", " 2.5" and "+2.5" give 0, as
// from_chars skips no spaces and takes no plus sign.
double ParseDouble(const std::string& text) {
    double parsed = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    return error == std::errc() && end == text.data() + text.size() ? parsed : 0.0;
}

}  // namespace

// A text is true only in the three spellings listed; "TRUE" and "yes" read as false.
bool RemoteConfigValue::AsBool() const {
    return std::visit(Overloaded{[](bool v) { return v; }, [](std::int64_t v) { return v != 0; },
                                 [](double v) { return v != 0.0; },
                                 [](const std::string& v) { return v == "true" || v == "True" || v == "1"; }},
                      value_);
}

// Fractions are cut toward zero: 3.9 and "3.9" give 3, -3.9 gives -3.
std::int64_t RemoteConfigValue::AsLong() const {
    return std::visit(
        Overloaded{[](bool v) -> std::int64_t { return v ? 1 : 0; }, [](std::int64_t v) { return v; },
                   [](double v) { return SaturatingTrunc(v); },
                   [](const std::string& v) { return SaturatingTrunc(ParseDouble(v)); }},
        value_);
}

bool RemoteConfigValue::IsNumber() const {
    return std::holds_alternative<std::int64_t>(value_) || std::holds_alternative<double>(value_);
}

double RemoteConfigValue::AsDouble() const {
    return std::visit(
        Overloaded{[](bool v) { return v ? 1.0 : 0.0; },
                   [](std::int64_t v) { return static_cast<double>(v); }, [](double v) { return v; },
                   [](const std::string& v) { return ParseDouble(v); }},
        value_);
}

std::string RemoteConfigValue::AsString() const {
    return std::visit(Overloaded{[](bool v) { return std::string(v ? "true" : "false"); },
                                 [](std::int64_t v) { return std::to_string(v); },
                                 [](double v) {
                                     std::ostringstream out;
                                     // The stream's default precision keeps six significant
                                     // digits: 0.25 gives "0.25", 1234567.0 gives "1.23457e+06".
                                     out << v;
                                     return out.str();
                                 },
                                 [](const std::string& v) { return v; }},
                      value_);
}

}  // namespace KorbaltFoundation
