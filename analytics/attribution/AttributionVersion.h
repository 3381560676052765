#pragma once

namespace Zarvex::Attribution {

// The attribution package version analytics reports.
struct AttributionVersion {
    static constexpr const char* Version = "3.2.0";
};

}  // namespace Zarvex::Attribution
