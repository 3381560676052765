/*
 * Holds one three-part version string as a compile-time constant.
 */
#pragma once

namespace Zarvex::ApplicationId {

struct Application_idVersion {
    static constexpr const char* Version = "2.2.0";
};

}  // namespace Zarvex::ApplicationId
