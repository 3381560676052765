/*
 * Holds the logging version text as a compile-time constant, readable without an instance.
 */
#pragma once

namespace Zarvex::Logging {

struct ZarloggerVersion {
    static constexpr const char* Version = "3.4.0";
};

}  // namespace Zarvex::Logging
