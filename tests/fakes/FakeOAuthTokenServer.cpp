/*
 * Plays a token endpoint for tests: a POST with a signed assertion gets either a bearer token or a
 * refusal. Answer applies a scripted fault first, then judges the form, records the assertion and
 * hands it to Check, which returns the reason for a refusal or an empty string. Requests arrive on
 * the HTTP server's threads while the test reads results, so the state that changes is guarded by
 * _lock.
 */
#include <nlohmann/json.hpp>

#include "tests/fakes/FakeOAuthTokenServer.h"

#include "engine/reflection/OrderedJson.h"
#include "platform/Base64Url.h"

namespace Fakes {

FakeOAuthTokenServer::FakeOAuthTokenServer(const TestServiceAccountKey& key, std::string clientEmail,
                                           std::string scope)
    : _key(key), _clientEmail(std::move(clientEmail)), _scope(std::move(scope)) {
    // The handler holds a plain pointer to this object, and _key is a reference, so the key must
    // outlive the server.
    _http.SetHandler("POST", PATH, [this](const RecordedRequest& request) { return Answer(request); });
}

void FakeOAuthTokenServer::SetFault(Fault fault) {
    std::lock_guard<std::mutex> guard(_lock);
    _fault = fault;
}

std::vector<std::string> FakeOAuthTokenServer::IssuedTokens() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _issued;
}

bool FakeOAuthTokenServer::Issued(const std::string& token) const {
    std::lock_guard<std::mutex> guard(_lock);
    for (const auto& issued : _issued)
        if (issued == token) return true;
    return false;
}

std::vector<std::string> FakeOAuthTokenServer::Assertions() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _assertions;
}

int FakeOAuthTokenServer::VerifiedCount() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _verified;
}

std::string FakeOAuthTokenServer::LastRefusal() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _lastRefusal;
}

std::string FakeOAuthTokenServer::Check(const std::string& assertion) const {
    auto first = assertion.find('.');
    // Without a first dot, second is npos too, so one test covers both cases. In "a.b.c" the dots
    // are at 1 and 3; a third dot is refused.
    auto second = first == std::string::npos ? first : assertion.find('.', first + 1);
    if (second == std::string::npos || assertion.find('.', second + 1) != std::string::npos)
        return "not three parts";
    auto header = Platform::Base64Url::Decode(assertion.substr(0, first));
    auto claimsText = Platform::Base64Url::Decode(assertion.substr(first + 1, second - first - 1));
    auto signature = Platform::Base64Url::Decode(assertion.substr(second + 1));
    if (!header || !claimsText || !signature) return "not base64url";
    if (assertion.find('=') != std::string::npos) return "padded";
    // Compares the decoded text exactly, so another key order or added whitespace is refused even
    // though the JSON means the same.
    if (*header != R"({"typ":"JWT","alg":"RS256"})") return "header " + *header;
    // With exceptions off, a failed parse gives a discarded value, which is not an object and so
    // is refused below.
    auto claims = Engine::OrderedJson::parse(*claimsText, nullptr, false);
    if (!claims.is_object()) return "claims not an object";
    auto text = [&](const char* key) {
        auto it = claims.find(key);
        return it != claims.end() && it->is_string() ? it->get<std::string>() : std::string("<missing>");
    };
    if (text("iss") != _clientEmail) return "iss " + text("iss");
    if (text("scope") != _scope) return "scope " + text("scope");
    if (text("aud") != _http.Url(PATH)) return "aud " + text("aud");
    auto iat = claims.find("iat");
    auto exp = claims.find("exp");
    if (iat == claims.end() || exp == claims.end() || !iat->is_number_integer() || !exp->is_number_integer())
        return "iat/exp not integers";
    // Only the difference counts, 55 * 60 = 3300 seconds; iat is not compared with the current
    // time.
    if (exp->get<std::int64_t>() - iat->get<std::int64_t>() != 55 * 60) return "lifetime not 55 minutes";
    // The signature covers the encoded header and claims with their dot, "a.b" in "a.b.c", not the
    // decoded text.
    if (!_key.Verify(assertion.substr(0, second), *signature)) return "bad signature";
    return {};
}

FakeReply FakeOAuthTokenServer::Answer(const RecordedRequest& request) {
    std::lock_guard<std::mutex> guard(_lock);
    // A scripted fault answers before anything is recorded, so the assertions, the counts and the
    // last refusal stay as they were.
    switch (_fault) {
        case Fault::InvalidGrant:
            return FakeReply::Json(R"({"error":"invalid_grant"})", 400);
        case Fault::Unauthorized:
            return FakeReply::Json(R"({"error":"unauthorized_client"})", 401);
        case Fault::ServerError:
            return FakeReply::Text("backend error", 500);
        case Fault::BrokenJson:
            return FakeReply::Json(R"({"access_token": "tok)", 200);
        case Fault::None:
            break;
    }
    auto contentType = request.Header("Content-Type").value_or("");
    std::string refusal;
    if (contentType.find("application/x-www-form-urlencoded") == std::string::npos)
        refusal = "content type " + contentType;
    else if (request.FormField("grant_type").value_or("") != "urn:ietf:params:oauth:grant-type:jwt-bearer")
        refusal = "grant_type";
    std::string assertion = request.FormField("assertion").value_or("");
    // Kept even when the form is already refused; a request without the field adds an empty
    // string.
    _assertions.push_back(assertion);
    if (refusal.empty()) refusal = Check(assertion);
    if (!refusal.empty()) {
        _lastRefusal = refusal;
        return FakeReply::Json(R"({"error":"invalid_grant","error_description":"refused"})", 400);
    }
    ++_verified;
    // _issued only grows, so numbers don't repeat: the first token ends in -1, the second in -2.
    std::string token = "ya29.test-" + std::to_string(_issued.size() + 1);
    _issued.push_back(token);
    return FakeReply::Json(R"({"access_token":")" + token + R"(","expires_in":3599,"token_type":"Bearer"})");
}

}  // namespace Fakes
