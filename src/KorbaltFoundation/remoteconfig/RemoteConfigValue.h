#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace KorbaltFoundation {

// A remote-config value as a default or a fetched entry. Readers ask for the
// type they need; a value that cannot be read as that type gives its zero.
class RemoteConfigValue {
public:
    using Storage = std::variant<bool, std::int64_t, double, std::string>;

    RemoteConfigValue() : value_(false) {}
    RemoteConfigValue(bool value) : value_(value) {}
    RemoteConfigValue(int value) : value_(static_cast<std::int64_t>(value)) {}
    RemoteConfigValue(std::int64_t value) : value_(value) {}
    RemoteConfigValue(double value) : value_(value) {}
    RemoteConfigValue(std::string value) : value_(std::move(value)) {}
    RemoteConfigValue(const char* value) : value_(std::string(value)) {}

    bool AsBool() const;
    // Truncated; a number beyond the int64 range gives the nearest limit.
    std::int64_t AsLong() const;
    double AsDouble() const;
    std::string AsString() const;
    // Held as an integer or a floating number (not a text that looks like one).
    bool IsNumber() const;

    const Storage& Raw() const { return value_; }
    bool operator==(const RemoteConfigValue&) const = default;

private:
    Storage value_;
};

using RemoteConfigDefaults = std::map<std::string, RemoteConfigValue>;

}  // namespace KorbaltFoundation
