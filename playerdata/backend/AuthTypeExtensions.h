#pragma once
#include <string_view>

#include "playerdata/backend/AuthType.h"

namespace Zarvex::Api {

class AuthTypeExtensions {
public:
    // "public", "player", "signed", "admin", "app-admin", "org-admin"; std::out_of_range
    // naming "authType" for any other value.
    static std::string_view ToStringForUrl(AuthType authType);
    static int GetEnumCount() { return 6; }
    // PLAYER and the admin kinds put a token into the body.
    static bool UsesToken(AuthType authType);
};

}  // namespace Zarvex::Api
