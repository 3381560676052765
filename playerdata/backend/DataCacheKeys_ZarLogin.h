/*
 * Names the local-store entries for the login; changing a string here leaves values saved under
 * the old one unread.
 */
#pragma once

namespace Zarvex::Login {

// Local-store keys of the login.
struct DataCacheKeys_ZarLogin {
    static constexpr const char* AUTH_ID = "ZarvexAuthID";
    static constexpr const char* AUTH_TOKEN = "ZarvexAuthToken";
    static constexpr const char* SAVED_ALIASES = "AuthAliases";
    static constexpr const char* LOGGED_IN_THIRD_PARTY = "AlreadyLoggedUsingThirdParty";
};

}  // namespace Zarvex::Login
