#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// One stored value: a 32-bit int, a 32-bit float or UTF-8 text. The kind is
// part of the value, so a read under another kind can tell it apart.
using StoreValue = std::variant<std::int32_t, float, std::string>;

// Every entry of a store, ordered by key; std::less<> lets readers look keys
// up by std::string_view without building a std::string.
using StoreEntries = std::map<std::string, StoreValue, std::less<>>;

}  // namespace engine
