/*
 * Holds the login module's version text as a compile-time constant.
 */
#pragma once

namespace Zarvex::Login {

struct ZarloginVersion {
    static constexpr const char* Version = "5.0.12";
};

}  // namespace Zarvex::Login
