/*
 * Gives the Adjust environment as lowercase text, where anything but Production reads as
 * "sandbox".
 */
#pragma once

namespace Platform {

enum class AdjustEnvironment { Sandbox, Production };

inline const char* AdjustEnvironmentName(AdjustEnvironment environment) {
    return environment == AdjustEnvironment::Production ? "production" : "sandbox";
}

}  // namespace Platform
