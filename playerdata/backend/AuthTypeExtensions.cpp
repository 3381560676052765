/*
 * Maps each request kind to its URL segment and tells which kinds need a token.
 */
#include "playerdata/backend/AuthTypeExtensions.h"

#include <stdexcept>
#include <string>

namespace Zarvex::Api {

std::string_view AuthTypeExtensions::ToStringForUrl(AuthType authType) {
    switch (authType) {
        case AuthType::PUBLIC:
            return "public";
        case AuthType::PLAYER:
            return "player";
        case AuthType::SIGNED:
            return "signed";
        case AuthType::ADMIN:
            return "admin";
        case AuthType::APP_ADMIN:
            return "app-admin";
        case AuthType::ORG_ADMIN:
            return "org-admin";
    }
    // Reached only by a number cast to the type: 9 gives "authType: 9 is not an AuthType".
    throw std::out_of_range("authType: " + std::to_string(static_cast<int>(authType)) +
                            " is not an AuthType");
}

// PUBLIC, SIGNED and unknown numbers give false; nothing is thrown here.
bool AuthTypeExtensions::UsesToken(AuthType authType) {
    return authType == AuthType::PLAYER || authType == AuthType::ADMIN || authType == AuthType::APP_ADMIN ||
           authType == AuthType::ORG_ADMIN;
}

}  // namespace Zarvex::Api
