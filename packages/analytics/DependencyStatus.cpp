/*
 * Converts dependency statuses to printable names and back. The switch is the one place where the
 * spellings live, so both directions agree.
 */
#include "packages/analytics/DependencyStatus.h"

#include <array>

namespace pkg::analytics {

namespace {
// Parsing tries just the statuses listed here, so a new enumerator needs an entry as well as a
// case in the switch, or its name would not parse.
constexpr std::array kAll{DependencyStatus::Available,
                          DependencyStatus::UnavailableDisabled,
                          DependencyStatus::UnavailableInvalid,
                          DependencyStatus::UnavailableMissing,
                          DependencyStatus::UnavailablePermission,
                          DependencyStatus::UnavailableUpdateRequired,
                          DependencyStatus::UnavailableUpdating,
                          DependencyStatus::UnavailableOther};
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

// Compares the whole name, case included: "Available" parses, while "available" and the "?"
// fallback give nullopt.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
    for (DependencyStatus s : kAll) {
        if (name == DependencyStatusName(s)) return s;
    }
    return std::nullopt;
}

}  // namespace pkg::analytics
