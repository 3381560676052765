#pragma once
#include <cstdint>
#include <string>

namespace Zarvex::Zarlytics {

// An access token and its expiry in whole seconds since 1970 UTC.
struct TokenMetaData {
    std::string AccessToken;
    std::int64_t TokenExpiration = 0;

    // No token, or fewer than 60 s left at `nowSeconds`.
    bool NeedsRefresh(std::int64_t nowSeconds) const {
        return AccessToken.empty() || TokenExpiration - nowSeconds < 60;
    }
    bool NeedsRefresh() const;
};

}  // namespace Zarvex::Zarlytics
