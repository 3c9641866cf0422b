/*
 * Converts a remote-config value, held as a bool, an integer, a double or a string, to the type
 * the caller asks for. Each accessor visits the variant with one lambda per alternative, and
 * numeric reads of a string go through ParseDouble, so text that is not a number reads as zero
 * instead of raising an error.
 */
#include "KorbaltFoundation/RemoteConfigValue.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace KorbaltFoundation {
namespace {

// Merges several lambdas into one callable, so std::visit picks the lambda whose parameter type
// matches the alternative held.
template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The whole string must be a number: "12.5" gives 12.5, while "12.5s", " 12.5", an empty string
// and a number out of double's range give 0. std::from_chars ignores the locale, so the decimal
// separator is a point everywhere.
double ParseDouble(const std::string& text) {
    double parsed = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    return error == std::errc() && end == text.data() + text.size() ? parsed : 0.0;
}

}  // namespace

// Strings are compared exactly, so "TRUE", "yes" and "2" read as false, although the integer 2
// reads as true.
bool RemoteConfigValue::AsBool() const {
    return std::visit(Overloaded{[](bool v) { return v; },
                                 [](std::int64_t v) { return v != 0; },
                                 [](double v) { return v != 0.0; },
                                 [](const std::string& v) { return v == "true" || v == "True" || v == "1"; }},
                      value_);
}

std::int64_t RemoteConfigValue::AsLong() const {
    return std::visit(Overloaded{[](bool v) -> std::int64_t { return v ? 1 : 0; },
                                 [](std::int64_t v) { return v; },
                                 [](double v) { return static_cast<std::int64_t>(std::trunc(v)); },
                                 [](const std::string& v) { return static_cast<std::int64_t>(ParseDouble(v)); }},
                      value_);
}

double RemoteConfigValue::AsDouble() const {
    return std::visit(Overloaded{[](bool v) { return v ? 1.0 : 0.0; },
                                 [](std::int64_t v) { return static_cast<double>(v); },
                                 [](double v) { return v; },
                                 [](const std::string& v) { return ParseDouble(v); }},
                      value_);
}

std::string RemoteConfigValue::AsString() const {
    return std::visit(Overloaded{[](bool v) { return std::string(v ? "true" : "false"); },
                                 [](std::int64_t v) { return std::to_string(v); },
                                 [](double v) {
                                     // A default stream keeps six significant digits and drops
                                     // trailing zeros: 0.5 gives "0.5", where std::to_string would
                                     // give "0.500000".
                                     std::ostringstream out;
                                     out << v;
                                     return out.str();
                                 },
                                 [](const std::string& v) { return v; }},
                      value_);
}

}  // namespace KorbaltFoundation
