#pragma once

namespace Zarvex::Analytics {

// The analytics package version the maker's analytics client reports with every message.
struct AnalyticsCenterVersion {
    static constexpr const char* Version = "5.4.1";
};

}  // namespace Zarvex::Analytics
