/*
 * Obtains an access token by signing a short-lived JWT with the service account's key and posting
 * it to the token endpoint. GetAccessToken leads: it checks network and settings, has
 * GetCertificate load the key, signs through MakeJwt and hands the result to FetchAccessToken.
 * Most failures end in an empty record, but a key that cannot sign makes MakeJwt throw. Key, web
 * client and last warning live in one process-wide state, which Reset may empty while a file read
 * or a request is suspended.
 */
#include <nlohmann/json.hpp>

#include "analytics/zarlytics/GoogleJsonWebToken.h"

#include <exception>
#include <optional>

#include "analytics/zarlytics/AccessTokenResponse.h"
#include "analytics/zarlytics/ZarlyticsSettings.h"
#include "engine/core/Debug.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Time.h"
#include "engine/reflection/OrderedJson.h"
#include "platform/Base64Url.h"
#include "platform/ReadOnlyDataFolder.h"
#include "platform/RsaSigningKey.h"
#include "playerdata/backend/BasicApiClient.h"

namespace Zarvex::Zarlytics {
namespace {

// No lock guards these fields; they rely on all access staying on the main thread.
struct TokenState {
    std::shared_ptr<Platform::RsaSigningKey> certificate;
    std::int64_t tokenExpiration = 0;
    std::optional<std::string> lastError;
    std::unique_ptr<Api::BasicApiClient> client;
    // Bumped by Reset: a read or exchange begun before it does not touch the new state.
    std::uint64_t generation = 0;
};

// Never destroyed: a client held by the hub's own static state resets it while the process exits,
// after function-local statics may already be gone.
TokenState& State() {
    static TokenState* state = new TokenState;
    return *state;
}

Api::BasicApiClient& Client() {
    auto& state = State();
    if (!state.client) state.client = std::make_unique<Api::BasicApiClient>();
    return *state.client;
}

bool Configured(const ZarlyticsSettings& settings, std::string& why) {
    if (settings.clientEmail.empty() || settings.privateKeyName.empty() || settings.scope.empty() ||
        settings.tokenUrl.empty()) {
        why = "The service account is not configured";
        return false;
    }
    // Checked before the key is read or anything is signed, because the signed assertion is posted
    // to this address.
    if (!ZarlyticsSettings::IsAllowedAddress(settings.tokenUrl)) {
        why = "The token address must use https";
        return false;
    }
    return true;
}

Engine::Task<> GetCertificate(const ZarlyticsSettings& settings) {
    auto& state = State();
    if (state.certificate) co_return;
    // Remembered before the read suspends. If Reset raises the count from 0 to 1 meanwhile, the
    // comparison after the read fails and the old key is dropped instead of filling the new state.
    const std::uint64_t generation = state.generation;
    auto read = co_await Platform::ReadOnlyDataFolder::ReadAsync(std::string(ZarlyticsSettings::KEY_FOLDER) +
                                                                 settings.privateKeyName);
    if (State().generation != generation) co_return;
    std::string error = read.error;
    std::unique_ptr<Platform::RsaSigningKey> key;
    if (read.bytes) key = Platform::RsaSigningKey::FromPkcs12(*read.bytes, settings.privateKeySecret, error);
    // Covers both an unreadable file and a file that yields no key.
    if (!key) {
        GoogleJsonWebToken::LogFirstTokenFetchFailure(
            "Couldn't reach the private key for the Zarlytics PubSub Certificate");
        State().tokenExpiration = 0;
        co_return;
    }
    State().certificate = std::move(key);
}

Engine::Task<std::string> FetchAccessToken(std::string url, std::string jwt) {
    auto& client = Client();
    auto body = client.GetRequestBody();
    body->Set("grant_type", GoogleJsonWebToken::GRANT_TYPE);
    body->Set("assertion", jwt);
    std::string token;
    try {
        auto request = co_await client.SendPostRequest(std::move(url), std::move(body));
        // Result, reply and error are copied out first, so nothing is read from the request after
        // it is disposed of.
        const bool ok = request->Result() == Engine::HttpResult::Success;
        const std::string reply = request->Response().Body();
        const std::string error = request->Error();
        // Reset destroys the client while this coroutine waits, so the request is handed back only
        // if the state still holds a client at the same address.
        if (State().client.get() == &client) client.DisposeRequest(request);
        if (!ok) {
            GoogleJsonWebToken::LogFirstTokenFetchFailure("Unsuccessful response from the server : " + error +
                                                          " / $" + reply);
            co_return std::string();
        }
        auto parsed = AccessTokenResponse::Parse(reply);
        if (!parsed) {
            // The reply text is not repeated: it may hold part of a token.
            GoogleJsonWebToken::LogFirstTokenFetchFailure("The token reply is not a JSON object");
            co_return std::string();
        }
        token = parsed->access_token;
    } catch (const std::exception& failure) {
        GoogleJsonWebToken::LogFirstTokenFetchFailure(failure.what());
        co_return std::string();
    }
    co_return token;
}

}  // namespace

std::string GoogleJsonWebToken::MakeJwt(const Platform::RsaSigningKey& key, const ZarlyticsSettings& settings,
                                        std::int64_t nowSeconds, std::int64_t& expiration) {
    Engine::OrderedJson header = Engine::OrderedJson::object();
    header["typ"] = "JWT";
    header["alg"] = "RS256";
    // The lifetime is 55 * 60 = 3300 seconds: signed at 1000000, the token claims to expire at
    // 1003300.
    expiration = nowSeconds + LIFETIME_SECONDS;
    Engine::OrderedJson claims = Engine::OrderedJson::object();
    claims["iss"] = settings.clientEmail;
    claims["scope"] = settings.scope;
    claims["aud"] = settings.tokenUrl;
    claims["iat"] = nowSeconds;
    claims["exp"] = expiration;
    const auto dump = [](const Engine::OrderedJson& json) {
        // Compact output without line breaks. The replace handler turns invalid UTF-8 in a setting
        // into U+FFFD, where the default handler would throw.
        return json.dump(-1, ' ', false, Engine::OrderedJson::error_handler_t::replace);
    };
    // The signature covers exactly this text, so the same string is signed and returned.
    // Serializing the parts again for the result could change a byte and invalidate the signature.
    std::string signingInput =
        Platform::Base64Url::Encode(dump(header)) + "." + Platform::Base64Url::Encode(dump(claims));
    std::string error;
    std::string signature = key.SignRs256(signingInput, error);
    if (signature.empty()) throw std::runtime_error("The service account key cannot sign: " + error);
    return signingInput + "." + Platform::Base64Url::Encode(signature);
}

Engine::Task<TokenMetaData> GoogleJsonWebToken::GetAccessToken() {
    if (Engine::SystemInfo::InternetReachability() == Engine::SystemInfo::NetworkReachability::NotReachable) {
        LogFirstTokenFetchFailure("Network not reachable");
        co_return TokenMetaData{};
    }
    // A copy: an overlay reload during the attempt must not change it halfway.
    const ZarlyticsSettings settings = ZarlyticsSettings::Current();
    std::string why;
    if (!Configured(settings, why)) {
        LogFirstTokenFetchFailure(why);
        co_return TokenMetaData{};
    }
    co_await GetCertificate(settings);
    // GetCertificate returns nothing itself; a null pointer here means that the load failed or
    // that Reset dropped its result.
    std::shared_ptr<Platform::RsaSigningKey> certificate = State().certificate;
    if (!certificate) co_return TokenMetaData{};
    std::int64_t expiration = 0;
    std::string jwt =
        MakeJwt(*certificate, settings, Engine::Time::UtcNowUnixMilliseconds() / 1000, expiration);
    State().tokenExpiration = expiration;
    if (jwt.empty()) co_return TokenMetaData{};
    std::string token = co_await FetchAccessToken(settings.tokenUrl, std::move(jwt));
    // Also reached when the reply was a JSON object without a usable "access_token".
    if (token.empty()) co_return TokenMetaData{};
    // A success ends the run of equal warnings, so the same failure is written again if it returns
    // later.
    State().lastError.reset();
    co_return TokenMetaData{std::move(token), expiration};
}

void GoogleJsonWebToken::LogFirstTokenFetchFailure(const std::string& message) {
    auto& state = State();
    // Only the latest message is compared: the sequence A, A, B, A writes three warnings.
    if (state.lastError == message) return;
    Engine::Debug::LogWarning("GetAccessToken failed : " + message);
    state.lastError = message;
}

void GoogleJsonWebToken::Reset() {
    auto& state = State();
    // Must come before the client is destroyed, as it needs the live object to abort its requests.
    if (state.client) state.client->CancelPendingRequests();
    state.client.reset();
    state.certificate.reset();
    state.tokenExpiration = 0;
    state.lastError.reset();
    // The count goes on rising and is never set back, so a read begun before this call cannot
    // match the new state.
    ++state.generation;
}

}  // namespace Zarvex::Zarlytics
