#pragma once
#include <string>

#include "playerdata/backend/AuthResponse.h"
#include "playerdata/backend/ZarApiResponse.h"

namespace Zarvex::Login {

// The result of a login or alias.
class ZarAuthResponse {
public:
    ZarAuthResponse() = default;
    ZarAuthResponse(bool success, std::string userId, std::string token, std::string error)
        : _success(success), _userId(std::move(userId)), _token(std::move(token)), _error(std::move(error)) {}
    // A SUCCESS envelope without an id or a token is no success: taking it would wipe the
    // stored credentials.
    explicit ZarAuthResponse(const Api::ZarApiResponse<AuthResponse>& reply);

    bool success() const { return _success; }
    const std::string& userId() const { return _userId; }
    const std::string& token() const { return _token; }
    const std::string& error() const { return _error; }

private:
    bool _success = false;
    std::string _userId;
    std::string _token;
    std::string _error;
};

}  // namespace Zarvex::Login
