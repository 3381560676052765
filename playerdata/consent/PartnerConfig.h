#pragma once
#include <string>

namespace Zarvex::GDPR {

// One partner and the address of its privacy-policy page.
struct PartnerConfig {
    std::string Name;
    std::string Url;
};

}  // namespace Zarvex::GDPR
