#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "analytics/zarlytics/TokenMetaData.h"
#include "engine/core/Task.h"

namespace Platform {
class RsaSigningKey;
}

namespace Zarvex::Zarlytics {

class ZarlyticsSettings;

// The service account's access token: a JSON Web Token signed RS256 with the key of the
// PKCS#12 file from the read-only data, exchanged at the token endpoint (JWT-bearer grant).
// The key file is read once per run, off the main thread. The password, the assertion and the
// token are never written to a log. Main thread.
class GoogleJsonWebToken {
public:
    static constexpr std::int64_t LIFETIME_SECONDS = 55 * 60;
    static constexpr const char* GRANT_TYPE = "urn:ietf:params:oauth:grant-type:jwt-bearer";

    // A new token, or the empty record for a network, server or key problem (warned once per
    // distinct reason). A key that is not an RSA key throws std::runtime_error.
    static Engine::Task<TokenMetaData> GetAccessToken();

    // header64.claims64.signature64 for the key, signed now; `expiration` gets the "exp" claim.
    static std::string MakeJwt(const Platform::RsaSigningKey& key, const ZarlyticsSettings& settings,
                               std::int64_t nowSeconds, std::int64_t& expiration);
    // "GetAccessToken failed : " + message as a warning, unless it is the last one written.
    static void LogFirstTokenFetchFailure(const std::string& message);

    // Forgets the loaded key, the last warning and the web client (a new run, tests); requests
    // still in flight are aborted.
    static void Reset();
};

}  // namespace Zarvex::Zarlytics
