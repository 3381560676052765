/*
 * Checks how a signed assertion is built from a service account's key and exchanged for an access
 * token, and what comes back when a step fails. One test builds the JWT directly with a given
 * time; the others run GetAccessToken on the simulated engine, by themselves or through the
 * launched client, against a fake token server. Failures end in an empty record and a logged
 * warning, so the tests read both the result and the log. The last test covers which addresses the
 * settings accept.
 */
#include "analytics/zarlytics/GoogleJsonWebToken.h"
#include "analytics/zarlytics/ZarlyticsSettings.h"
#include "platform/Base64Url.h"
#include "platform/RsaSigningKey.h"
#include "tests/analytics/ZarlyticsFixture.h"

using Fakes::FakeOAuthTokenServer;
using Zarvex::Zarlytics::GoogleJsonWebToken;
using Zarvex::Zarlytics::TokenMetaData;
using Zarvex::Zarlytics::ZarlyticsSettings;

namespace {

class ServiceAccountToken : public ZarlyticsFixture {
protected:
    // One token request outside the client, on the running engine.
    TokenMetaData Get() {
        // The task needs the running engine to make progress, so StartEngine() has to come first.
        // A task that failed or did not end in time gives an empty record, so a caller sees an
        // empty AccessToken and no exception.
        Engine::Task<TokenMetaData> task = GoogleJsonWebToken::GetAccessToken();
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
        return task.IsCompletedSuccessfully() ? task.Result() : TokenMetaData{};
    }
    void StartEngine() {
        // The fixture and the engine loop share this clock, so a test that reads it sees the time
        // the token code works with.
        clock = std::make_shared<Engine::SimulatedClockSource>(100'000'000, T0);
        Engine::EngineLoop::Initialize(clock);
    }
};

TEST_F(ServiceAccountToken, TheAssertionIsAnRs256JwtOfTheServiceAccount) {
    std::string error;
    auto signer = Platform::RsaSigningKey::FromPkcs12(key.Pkcs12(), KEY_PASSWORD, error);
    ASSERT_NE(signer, nullptr) << error;
    ZarlyticsSettings settings;
    settings.clientEmail = EMAIL;
    settings.scope = SCOPE;
    settings.tokenUrl = "https://oauth.example/oauth2/v4/token";
    std::int64_t exp = 0;
    // The time is passed in, so this test needs no running engine. The expiry is 55 minutes later:
    // 1709294400 + 3300 = 1709297700.
    std::string jwt = GoogleJsonWebToken::MakeJwt(*signer, settings, 1709294400, exp);  // 12:00:00 UTC
    EXPECT_EQ(exp, 1709297700);                                                         // 12:55:00
    // A JWT is three base64url parts joined by dots, and that alphabet has no dot, so the first
    // and the last dot are the two separators. The decoded parts are compared as text, which fixes
    // the order of their members too.
    auto first = jwt.find('.');
    auto second = jwt.rfind('.');
    EXPECT_EQ(Platform::Base64Url::Decode(jwt.substr(0, first)), R"({"typ":"JWT","alg":"RS256"})");
    EXPECT_EQ(Platform::Base64Url::Decode(jwt.substr(first + 1, second - first - 1)),
              std::string(R"({"iss":")") + EMAIL + R"(","scope":")" + SCOPE +
                  R"(","aud":"https://oauth.example/oauth2/v4/token","iat":1709294400,"exp":1709297700})");
    // The signature covers the encoded header and claims with the dot between them, but not the
    // second dot. Verifying the decoded text instead would fail.
    EXPECT_TRUE(key.Verify(jwt.substr(0, second), *Platform::Base64Url::Decode(jwt.substr(second + 1))));
    // The parts must be written without base64 padding, as JWTs require.
    EXPECT_EQ(jwt.find('='), std::string::npos);
}

TEST_F(ServiceAccountToken, AGoodGrantGetsAToken) {
    StartEngine();
    TokenMetaData token = Get();
    EXPECT_EQ(token.AccessToken, "ya29.test-1");
    const auto seconds = [](Clock::time_point at) {
        return std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
    };
    // The exact moment of the request is not known, only that it lies between the start T0 and
    // now. The expiry must therefore fall between those two moments, each plus 55 minutes.
    EXPECT_GE(token.TokenExpiration, seconds(T0) + 55 * 60);
    EXPECT_LE(token.TokenExpiration, seconds(clock->UtcNow()) + 55 * 60);
    EXPECT_EQ(oauth.VerifiedCount(), 1) << oauth.LastRefusal();
    // The legacy-encrypted key file opens too.
    Fakes::TestServiceAccountKey legacy(KEY_PASSWORD, Fakes::TestServiceAccountKey::Cipher::Legacy3Des);
    std::string error;
    EXPECT_NE(Platform::RsaSigningKey::FromPkcs12(legacy.Pkcs12(), KEY_PASSWORD, error), nullptr) << error;
}

// Every failure answers the empty record with its warning, and never a secret.
TEST_F(ServiceAccountToken, FailuresAnswerNoTokenAndSayWhy) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* warning;
    } cases[] = {
        {"invalid grant", [&] { oauth.SetFault(FakeOAuthTokenServer::Fault::InvalidGrant); },
         "Unsuccessful response from the server : "},
        {"server error", [&] { oauth.SetFault(FakeOAuthTokenServer::Fault::ServerError); }, "backend error"},
        {"unauthorized", [&] { oauth.SetFault(FakeOAuthTokenServer::Fault::Unauthorized); },
         "unauthorized_client"},
        {"broken JSON", [&] { oauth.SetFault(FakeOAuthTokenServer::Fault::BrokenJson); },
         "The token reply is not a JSON object"},
        {"refused", [&] { WriteSettings(Fakes::FakeHttpServer::ClosedUrl("/oauth2/v4/token")); },
         "Unsuccessful response from the server : "},
        {"plain http", [&] { WriteSettings("http://token.example/oauth2/v4/token"); },
         "The token address must use https"},
        {"wrong password",
         [&] {
             // The two cases before this one pointed the token address elsewhere. It names the
             // running fake server again here, so the failure comes from the key's password and
             // not from the address.
             WriteSettings();
             WriteOverlay(
                 "Zarlytics/ZarlyticsSettings.json",
                 R"({"clientEmail":"a@b.example","privateKeyName":"travor-test.p12","privateKeySecret":"nope",)"
                 R"("scope":"s","tokenUrl":")" +
                     oauth.TokenUrl() + R"("})");
         },
         "Couldn't reach the private key for the Zarlytics PubSub Certificate"},
        {"no key file", [&] { std::filesystem::remove_all(OverlayFolder() / "ReadOnlyData"); },
         "Couldn't reach the private key for the Zarlytics PubSub Certificate"},
        {"offline", [&] { SetOnline(false); }, "Network not reachable"},
    };
    // The cases run in order on one engine, and what one arranges stays in place for the next.
    // "offline" comes last with the key folder already removed, yet it must report the network, so
    // reachability is checked before the key is read.
    StartEngine();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both calls come before the arrangement, so that neither the token code's kept state nor
        // an earlier case's log lines can decide this case.
        GoogleJsonWebToken::Reset();
        log.Take();
        c.arrange();
        EXPECT_TRUE(Get().AccessToken.empty());
        // One line must hold both the common prefix and the case's reason. Exactly one is
        // expected, so a failure that is logged twice breaks the test as well.
        int warnings = 0;
        for (const auto& line : log.Lines())
            if (line.find("GetAccessToken failed : ") != std::string::npos &&
                line.find(c.warning) != std::string::npos)
                ++warnings;
        EXPECT_EQ(warnings, 1);
        for (const auto& line : log.Lines()) EXPECT_EQ(line.find(KEY_PASSWORD), std::string::npos) << line;
    }
}

// An attempt that outlives its 10 s still delivers its token when it ends.
TEST_F(ServiceAccountToken, ALateAttemptStillDeliversItsToken) {
    // The server must hold the token path before the launch, because the launched client makes its
    // request without a further call from the test.
    oauth.Http().Hold(FakeOAuthTokenServer::PATH);
    WriteClientConfig(90);
    timeRunsDuringRequests = true;
    ASSERT_TRUE(Launch());
    // The attempt's own steps (the key file's read, the signing) run without time passing.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!oauth.Http().WaitForHeld(1, std::chrono::milliseconds(10)) &&
           std::chrono::steady_clock::now() < end) {
        Engine::ThreadPool::WaitIdle();
        Engine::DrainMainThreadQueue();
    }
    // The loop also ends when its 30 s run out, so this check with no wait tells a held request
    // from a time-out.
    ASSERT_TRUE(oauth.Http().WaitForHeld(1, std::chrono::milliseconds(0)));
    RunSeconds(11);  // past the attempt's time-out
    EXPECT_TRUE(ClientOf()->Token().AccessToken.empty());
    oauth.Http().ReleaseAll();
    ASSERT_TRUE(RunUntil([&] { return !ClientOf()->Token().AccessToken.empty(); }));
    EXPECT_TRUE(ClientOf()->IsTokenValid());
}

TEST(ZarlyticsAddresses, OnlyHttpsOrLoopbackIsUsed) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {{"https://pubsub.example", true},
                 {"http://127.0.0.1:8080", true},
                 {"http://127.1.2.3/x", true},
                 {"http://localhost:1/", true},
                 {"http://[::1]:99/p", true},
                 {"http://pubsub.example", false},
                 {"http://127.0.0.1.evil.example", false},
                 {"http://127.0.0.1@evil.example", false},
                 {"ftp://127.0.0.1", false},
                 {"", false},
                 {"https://", false}};
    for (const auto& c : cases) EXPECT_EQ(ZarlyticsSettings::IsAllowedAddress(c.url), c.allowed) << c.url;
}

}  // namespace
