/*
 * Lists the possible outcomes of the services' dependency check and turns each into the text used
 * in the start-up error log.
 */
#pragma once

#include <string_view>

namespace KorbaltFoundation {

// What the services' dependency check found.
enum class DependencyStatus {
    // The only result that lets AppServicesManager finish initialising; every other one ends that
    // attempt.
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableUpdating,
    UnavailableOther,
};

constexpr std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "UnavailableOther";
}

}  // namespace KorbaltFoundation
