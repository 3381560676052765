/*
 * Holds the date package's version text as a compile-time constant.
 */
#pragma once

namespace Zarvex::Dates {

struct DateUtilitiesVersion {
    static constexpr const char* Version = "2.8.0";
};

}  // namespace Zarvex::Dates
