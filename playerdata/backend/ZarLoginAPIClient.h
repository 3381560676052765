/*
 * Declares the client through which the login talks to the backend, adding typed calls and a base
 * address to the general API client.
 */
#pragma once
#include <memory>
#include <string>

#include "playerdata/backend/AuthResponse.h"
#include "playerdata/backend/TimestampResponse.h"
#include "playerdata/backend/ZarApiClient.h"

namespace Zarvex::Login {

// The player-auth service's client.
class ZarLoginAPIClient : public Api::ZarApiClient {
public:
    // The address is fixed for the client's lifetime; ZarLogin::AsyncInit builds a new client from
    // the settings it has just loaded.
    explicit ZarLoginAPIClient(std::string baseUrl) : _baseURL(std::move(baseUrl)) {}

    std::string BaseUrl() const override { return _baseURL; }

    // SIGNED "player/login" with "id".
    Engine::Task<std::shared_ptr<const Api::ZarApiResponse<AuthResponse>>> Auth(const std::string& authID);
    // PLAYER "alias/setup" with "alias".
    Engine::Task<std::shared_ptr<const Api::ZarApiResponse<AuthResponse>>> Alias(const std::string& alias);
    // PUBLIC "timestamp".
    Engine::Task<std::shared_ptr<const Api::ZarApiResponse<TimestampResponse>>> GetTS();

private:
    std::string _baseURL;
};

}  // namespace Zarvex::Login
