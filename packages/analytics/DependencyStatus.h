#pragma once
// The outcome of the analytics SDK's dependency check: available, or one of the reasons it is not.
#include <optional>
#include <string_view>

namespace pkg::analytics {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,        // the platform service is turned off
    UnavailableInvalid,         // the installed service is damaged
    UnavailableMissing,         // the platform service is not installed
    UnavailablePermission,      // the app may not use it
    UnavailableUpdateRequired,  // it is too old and could not be updated
    UnavailableUpdating,        // it is being updated right now
    UnavailableOther,           // any other reason; also the status before a check completes
};

// The status's printable name, as spelled here ("Available", "UnavailableMissing", ...).
const char* DependencyStatusName(DependencyStatus status);
// The status named `name`, or nullopt when none has that name.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

}  // namespace pkg::analytics
