#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// The position of the first item whose `name` member equals `name`, or -1.
// Lists looked up this way are short (bones, slots, states, fields, scenes),
// so a scan beats keeping a map beside them in step.
template <typename Item>
int IndexOfName(const std::vector<Item>& items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace engine
