/*
 * Turns each login operation into one backend request: the method fills a body where needed, then
 * picks the auth type and path for the inherited SendRequest.
 */
#include "playerdata/backend/ZarLoginAPIClient.h"

namespace Zarvex::Login {

Engine::Task<std::shared_ptr<const Api::ZarApiResponse<AuthResponse>>> ZarLoginAPIClient::Auth(
    const std::string& authID) {
    auto body = GetRequestBody();
    body->Set("id", authID);
    return SendRequest<AuthResponse>(Api::AuthType::SIGNED, "player/login", std::move(body));
}

Engine::Task<std::shared_ptr<const Api::ZarApiResponse<AuthResponse>>> ZarLoginAPIClient::Alias(
    const std::string& alias) {
    // Sent as PLAYER, not SIGNED like the login: the alias is attached to a player who already has
    // an identity.
    auto body = GetRequestBody();
    body->Set("alias", alias);
    return SendRequest<AuthResponse>(Api::AuthType::PLAYER, "alias/setup", std::move(body));
}

Engine::Task<std::shared_ptr<const Api::ZarApiResponse<TimestampResponse>>> ZarLoginAPIClient::GetTS() {
    return SendRequest<TimestampResponse>(Api::AuthType::PUBLIC, "timestamp");
}

}  // namespace Zarvex::Login
