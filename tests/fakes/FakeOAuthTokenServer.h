#pragma once
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tests/fakes/FakeHttpServer.h"
#include "tests/fakes/TestServiceAccountKey.h"

namespace Fakes {

// The OAuth 2.0 token endpoint on 127.0.0.1, checking each JWT-bearer grant as the real peer
// would: the exact header {"typ":"JWT","alg":"RS256"}, the claims (issuer, scope, audience,
// numeric iat and exp one 55-minute lifetime apart) and the signature against the test
// certificate. A good grant gets a new token; anything else 400 invalid_grant. Faults can be
// scripted for the next replies.
class FakeOAuthTokenServer {
public:
    static constexpr const char* PATH = "/oauth2/v4/token";
    enum class Fault { None, InvalidGrant, Unauthorized, ServerError, BrokenJson };

    FakeOAuthTokenServer(const TestServiceAccountKey& key, std::string clientEmail, std::string scope);

    FakeHttpServer& Http() { return _http; }
    std::string TokenUrl() const { return _http.Url(PATH); }

    // The fault of every following reply until changed.
    void SetFault(Fault fault);
    // Tokens handed out so far, in order.
    std::vector<std::string> IssuedTokens() const;
    bool Issued(const std::string& token) const;
    // Every assertion received, and how many passed every check.
    std::vector<std::string> Assertions() const;
    int VerifiedCount() const;
    // Why the last refused grant was refused.
    std::string LastRefusal() const;

private:
    FakeReply Answer(const RecordedRequest& request);
    std::string Check(const std::string& assertion) const;

    const TestServiceAccountKey& _key;
    std::string _clientEmail;
    std::string _scope;
    mutable std::mutex _lock;
    Fault _fault = Fault::None;
    std::vector<std::string> _issued;
    std::vector<std::string> _assertions;
    int _verified = 0;
    std::string _lastRefusal;
    // Last, so it is destroyed first: its threads are joined before the state they touch goes.
    FakeHttpServer _http;
};

}  // namespace Fakes
