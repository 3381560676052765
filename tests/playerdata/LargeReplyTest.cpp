/*
 * Sends oversized and broken replies through the redactor, the API client and the login, and then
 * examines the log. The helpers build the replies, the fake backend serves them on scripted
 * routes, and the fixture checks each captured line for its length and for a planted credential.
 * The redactor is also tested directly at the exact byte where it cuts.
 */
#include <gtest/gtest.h>

#include "playerdata/backend/AuthResponse.h"
#include "playerdata/backend/DataCacheKeys_ZarLogin.h"
#include "playerdata/backend/SecretRedactor.h"
#include "playerdata/backend/ZarApiClient.h"
#include "playerdata/backend/ZarLogin.h"
#include "tests/playerdata/BackendFixture.h"

using namespace Zarvex::Api;
using Fakes::FakeReply;
using Zarvex::Login::AuthResponse;
using Zarvex::Login::DataCacheKeys_ZarLogin;
using Zarvex::Login::ZarLogin;

// Replies come from outside and may be megabytes long (an HTML error page, an envelope with a
// long message): every path that quotes one in a log line stays up and keeps its lines short.
namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;
// Far below a megabyte, so a line that quoted a whole reply would fail the check.
constexpr std::size_t kLongestLine = 4096;

std::string HtmlPage(std::size_t size) {
    return "<html><body>" + std::string(size, 'x') + "</body></html>";
}
// The JSON here is well formed and only its message is long, so it tests the path for reported
// errors and not the one for unreadable replies.
std::string LongMessage(int status, std::size_t size) {
    return R"({"status":)" + std::to_string(status) + R"(,"errors":[{"code":3,"message":")" +
           std::string(size, 'm') + R"("}]})";
}
// Cut off inside a string, with a credential at its end.
std::string CutJson(std::size_t size) {
    return R"({"status":1,"data":{"id":"x","note":")" + std::string(size, 'n') + R"(","token":"tok-leak)";
}

// Points the client at the fake backend and makes GetRequestBody public so that a test can build a
// body itself.
class TestClient : public ZarApiClient {
public:
    explicit TestClient(std::string base) : _base(std::move(base)) {}
    std::string BaseUrl() const override { return _base; }
    using ZarApiClient::GetRequestBody;

private:
    std::string _base;
};

class LargeReplies : public BackendFixture {
protected:
    // Looks at every line captured so far. Failure messages quote just the first 200 characters,
    // so that a failing test does not print the megabyte itself.
    void ExpectShortLinesWithoutSecrets() {
        for (const auto& line : log.Lines()) {
            EXPECT_LE(line.size(), kLongestLine) << line.substr(0, 200);
            EXPECT_EQ(line.find("tok-leak"), std::string::npos) << line.substr(0, 200);
        }
    }
};

TEST(SecretRedactorForLog, CutsLongRepliesOnACharacterBoundaryAndRedactsWhatIsLeft) {
    EXPECT_EQ(SecretRedactor::ForLog(R"({"token":"t"})"), R"({"token":"<redacted>"})");
    // The cut falls inside the two bytes of "é": the whole character goes.
    std::string text =
        std::string(SecretRedactor::MaxLoggedBytes - 1, 'a') + "\xC3\xA9" + std::string(100, 'b');
    // The "é" starts at the last byte that would fit, so keeping it whole would pass the limit by
    // one. The note gives the full size before the cut, here MaxLoggedBytes + 101.
    std::string logged = SecretRedactor::ForLog(text);
    EXPECT_EQ(logged, std::string(SecretRedactor::MaxLoggedBytes - 1, 'a') + "... (" +
                          std::to_string(text.size()) + " bytes in all)");
    // A credential cut off after its name is still redacted.
    std::string cut = std::string(SecretRedactor::MaxLoggedBytes - 12, ' ') + R"("token":"abcdefghijklmnop")";
    // The padding stops 12 bytes before the limit and the name with its punctuation takes 9, so
    // just "abc" of the value is left, without a closing quote. The redactor must recognise it all
    // the same.
    EXPECT_EQ(SecretRedactor::ForLog(cut).find("abc"), std::string::npos);
    // Ten megabytes of quotes, keywords and separators: linear, no deep recursion.
    std::string hostile;
    while (hostile.size() < 10 * kMegabyte) hostile += "\"token\" : \"a\\\"b&salt=";
    // Redaction may make a text longer than the piece it was given, hence the allowance of twice
    // the limit.
    EXPECT_LE(SecretRedactor::ForLog(hostile).size(), 2 * SecretRedactor::MaxLoggedBytes);
    // Redacting the full text must keep most of it and not solve the problem by dropping the rest.
    EXPECT_GT(SecretRedactor::Redact(hostile).size(), hostile.size() / 2);
}

TEST_F(LargeReplies, EveryProtocolPathLogsShortLines) {
    struct Case {
        const char* name;
        const char* kind;  // the scripted route's kind segment
        const char* route;
        FakeReply reply;
        // What is sent can differ from what is scripted: a signed login first asks for the
        // timestamp, so a bad timestamp reply makes the login fail.
        AuthType sentKind;
        const char* sentRoute;
        const char* logFragment;
    };
    std::vector<Case> cases = {
        {"HTML 403 on the login", "signed", "player/login",
         FakeReply{403, {}, HtmlPage(kMegabyte), "text/html", false}, AuthType::SIGNED, "player/login",
         "Failed to parse response from player/login"},
        {"cut JSON on the login", "signed", "player/login", FakeReply::Json(CutJson(kMegabyte)),
         AuthType::SIGNED, "player/login", "Failed to parse response from player/login"},
        {"HTML 200 on the data route", "player", "data/get/all",
         FakeReply{200, {}, HtmlPage(kMegabyte), "text/html", false}, AuthType::PLAYER, "data/get/all",
         "Failed to parse response from data/get/all"},
        {"long error on the timestamp", "public", "timestamp",
         FakeReply::Json(LongMessage(2, kMegabyte), 503), AuthType::SIGNED, "player/login",
         "because timestamp request failed"},
        {"HTML timestamp", "public", "timestamp", FakeReply::Text(HtmlPage(kMegabyte)), AuthType::SIGNED,
         "player/login", "Failed to parse response from timestamp"},
    };
    StartRegistry();
    // Stored before any request goes out, for the case that is sent as a player request.
    Engine::PreferenceStore::Instance()->SetString(ZarApiClient::PLAYER_AUTH_TOKEN_DATACACHE_KEY, "t");
    TestClient client(backend.BaseUrl());
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the log, so the fragments found below must come from this case.
        log.Take();
        backend.Script(c.kind, c.route, c.reply);
        auto body = client.GetRequestBody();
        body->Set("id", "device-1");
        auto task = client.SendRequest<AuthResponse>(c.sentKind, c.sentRoute, std::move(body));
        ASSERT_TRUE(PumpUntilDone(task));
        // The task still ends with a result, and each of these failures is reported as RETRY.
        EXPECT_EQ(task.Result()->Status(), ResponseStatus::RETRY);
        EXPECT_TRUE(AnyLineHas(c.logFragment));
        // This ending shows that the reply was quoted and cut, not simply left out of the log.
        EXPECT_TRUE(AnyLineHas("bytes in all)"));
        ExpectShortLinesWithoutSecrets();
        // A scripted reply would otherwise stay on its route and could answer a request of a later
        // case.
        backend.Unscript(c.kind, c.route);
    }
}

TEST_F(LargeReplies, FailedLoginLogsAShortLineAndMasksTheAuthId) {
    // The id is stored before the services start so that the login finds it. It has 18 characters,
    // and the log may show only the first four and that count.
    Engine::PreferenceStore::Instance()->SetString(DataCacheKeys_ZarLogin::AUTH_ID, "kept-id-0123456789");
    backend.Script("signed", "player/login", FakeReply::Json(LongMessage(4, kMegabyte), 403));
    StartRegistry(
        {"Zarvex.DataCacheNS.DataCacheLocal", "Zarvex.Identity.IdentityManager", "Zarvex.Login.ZarLogin"});
    // Start-up completes even though the login is refused.
    ASSERT_TRUE(Pump([&] { return registry->IsInitialized(); }));
    EXPECT_TRUE(AnyLineHas("Auth - Authentication failed, _authID:kept...(18 characters). Response: "));
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.find("kept-id-0123456789"), std::string::npos) << line;
    ExpectShortLinesWithoutSecrets();
}

}  // namespace
