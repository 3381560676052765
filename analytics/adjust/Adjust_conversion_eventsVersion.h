#pragma once

namespace Zarvex::Analytics {

// The conversion events package version analytics reports.
struct Adjust_conversion_eventsVersion {
    static constexpr const char* Version = "1.0.3";
};

}  // namespace Zarvex::Analytics
