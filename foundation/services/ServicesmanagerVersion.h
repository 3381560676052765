/*
 * Holds one version string as a compile-time constant, readable without an instance.
 */
#pragma once

namespace Zarvex::Services {

struct ServicesmanagerVersion {
    static constexpr const char* Version = "2.8.0";
};

}  // namespace Zarvex::Services
