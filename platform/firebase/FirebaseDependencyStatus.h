/*
 * Lists the possible outcomes of the dependency check and turns each into its own enumerator name
 * as text. The returned pointers refer to string literals, so they stay valid for the whole run
 * and must not be freed.
 */
#pragma once

namespace Platform {

// The answer of the SDK's dependency check-and-fix.
enum class FirebaseDependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther
};

inline const char* FirebaseDependencyStatusName(FirebaseDependencyStatus status) {
    switch (status) {
        case FirebaseDependencyStatus::Available:
            return "Available";
        case FirebaseDependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case FirebaseDependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case FirebaseDependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case FirebaseDependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case FirebaseDependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case FirebaseDependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        // Covers UnavailableOther and also a value outside the enum, so the result is never null.
        // A new enumerator without its own case would read as "UnavailableOther".
        default:
            return "UnavailableOther";
    }
}

}  // namespace Platform
