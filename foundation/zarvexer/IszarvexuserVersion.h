/*
 * Holds a version string as a compile-time constant.
 */
#pragma once

namespace Zarvex::IsZarvexer {

struct IszarvexuserVersion {
    static constexpr const char* Version = "2.0.0";
};

}  // namespace Zarvex::IsZarvexer
