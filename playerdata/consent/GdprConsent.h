#pragma once
#include <string>

namespace Zarvex::GDPR {

// The consent route's reply data; nothing of it is read.
struct GdprConsent {
    static constexpr const char* TypeName = "GdprConsent";
    std::string ToString() const { return {}; }
};

}  // namespace Zarvex::GDPR
