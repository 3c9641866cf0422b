/*
 * Looks enum values up by name or integer with linear scans in listed order; of two equal names,
 * the first wins.
 */
#include "engine/runtime/FieldEnum.h"

namespace engine {

std::optional<std::int64_t> FieldEnum::ValueOf(std::string_view valueName) const {
    for (const auto& [name, value] : values_) {
        if (name == valueName) {
            return value;
        }
    }
    return std::nullopt;
}

bool FieldEnum::Has(std::int64_t value) const {
    for (const auto& entry : values_) {
        if (entry.second == value) {
            return true;
        }
    }
    return false;
}

std::string FieldEnum::ListNames() const {
    std::string list;
    for (const auto& entry : values_) {
        // No separator while the list is still empty, so two names give "A, B".
        list += (list.empty() ? "" : ", ") + entry.first;
    }
    return list;
}

}  // namespace engine
