/*
 * Holds the version label as a compile-time string constant.
 */
#pragma once

namespace Zarvex::Abtesting {

struct AbtestingVersion {
    static constexpr const char* Version = "5.2.3-preiew-remove-remote-settings.1";
};

}  // namespace Zarvex::Abtesting
