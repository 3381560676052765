#pragma once

namespace Zarvex::GDPR {

struct GdprManagerVersion {
    // Sent as the pop-up version with every answer.
    static constexpr const char* Version = "6.2.2";
};

}  // namespace Zarvex::GDPR
