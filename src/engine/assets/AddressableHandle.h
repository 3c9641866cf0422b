#pragma once

#include <cstdint>

namespace engine {

// One reference to a loaded (or loading) addressable entry. A small value:
// the store detects a handle that was already released.
struct AddressableHandle {
    int entry = -1;
    std::uint64_t id = 0;  // 0: no handle

    bool IsSet() const { return id != 0; }
    bool operator==(const AddressableHandle&) const = default;
};

}  // namespace engine
