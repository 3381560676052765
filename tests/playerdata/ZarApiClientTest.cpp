/*
 * Checks how the backend client builds requests and turns replies into statuses, by running it
 * against a local fake server. A typical test scripts or holds a reply, sends through Send, which
 * pumps until the task completes, and then compares the answer with what the server recorded and
 * what was logged. Calls that must be refused locally are recognised by a request count of zero.
 * Two tests at the end need no server: they check the time zone difference and the redaction of
 * secrets.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "playerdata/backend/AuthResponse.h"
#include "playerdata/backend/BasicApiClient.h"
#include "playerdata/backend/SecretRedactor.h"
#include "playerdata/backend/ZarApiClient.h"
#include "tests/playerdata/BackendFixture.h"

using namespace Zarvex::Api;
using Fakes::FakeReply;
using Zarvex::Login::AuthResponse;

namespace {

// Gives the client a fixed address and makes GetRequestBody public, so tests can add fields to the
// same body the client would start from.
class TestClient : public ZarApiClient {
public:
    explicit TestClient(std::string base) : _base(std::move(base)) {}
    std::string BaseUrl() const override { return _base; }
    using ZarApiClient::GetRequestBody;

private:
    std::string _base;
};

class Protocol : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        StartRegistry();
    }
    // The fields go into the body in the order given, which the field order test relies on. A
    // macro such as ASSERT_TRUE cannot be used in a function that returns a value, so a task that
    // does not finish is reported and Result is still called.
    template <class T = AuthResponse>
    std::shared_ptr<const ZarApiResponse<T>> Send(
        TestClient& c, AuthType kind, const std::string& route,
        std::vector<std::pair<std::string, std::string>> fields = {}) {
        auto body = c.GetRequestBody();
        for (auto& [k, v] : fields) body->Set(k, v);
        auto task = c.SendRequest<T>(kind, route, std::move(body));
        EXPECT_TRUE(PumpUntilDone(task));
        return task.Result();
    }
    // Writes the token straight to the store under the client's key, so these tests need no login
    // first.
    void StoreToken(const std::string& token) {
        Engine::PreferenceStore::Instance()->SetString(ZarApiClient::PLAYER_AUTH_TOKEN_DATACACHE_KEY, token);
    }
    // The fake backend belongs to the base class, which is constructed before this member, so its
    // address is already known here.
    TestClient client{backend.BaseUrl()};
};

TEST_F(Protocol, PlayerRequestNeedsAStoredTokenThenCarriesItInFieldOrder) {
    auto before = Send(client, AuthType::PLAYER, "alias/setup", {{"alias", "a"}});
    // Compares pointers: a refused request answers with the shared AuthRequired object, not with a
    // new one of equal content.
    EXPECT_EQ(before, ZarApiResponse<AuthResponse>::AuthRequiredResponse());
    EXPECT_EQ(backend.Server().RequestCount(), 0u);
    EXPECT_TRUE(AnyLineHas("Failed to send request to alias/setup, as you are not authenticated!"));

    // Scripted only now, because the first call must end before it reaches the server.
    backend.Script("player", "alias/setup",
                   FakeReply::Json(R"({"status":1,"data":{"id":"p","token":"t2"}})"));
    StoreToken("secret-token");
    auto after = Send(client, AuthType::PLAYER, "alias/setup", {{"alias", "a b&c"}});
    EXPECT_EQ(after->Status(), ResponseStatus::SUCCESS);
    ASSERT_TRUE(after->Data());
    EXPECT_EQ(after->Data()->Id(), "p");
    auto sent = backend.Requests("player", "alias/setup");
    ASSERT_EQ(sent.size(), 1u);
    auto fields = sent[0].FormFields();
    // The caller's fields come first, then the token, then the fields the client adds. The index
    // checks below depend on this order.
    EXPECT_EQ(Fakes::FakeBackend::Names(fields),
              (std::vector<std::string>{"alias", "token", "platform", "app_version", "appBuildNumber",
                                        "timezoneDiff", "timestamp"}));
    // The space and the ampersand show that values are encoded: an unencoded "&" would split the
    // alias into two form fields.
    EXPECT_EQ(fields[0].second, "a b&c");
    EXPECT_EQ(fields[1].second, "secret-token");
    EXPECT_EQ(fields[2].second, "android");
    EXPECT_FALSE(sent[0].HasHeader("Cookie"));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find("secret-token"), std::string::npos) << line;
}

TEST_F(Protocol, SignedRequestSignsWithTheServersTimestampAndNeedsAnId) {
    auto noId = Send(client, AuthType::SIGNED, "player/login");
    // The id is checked before anything is sent, so not even the timestamp request goes out.
    EXPECT_EQ(noId->Status(), ResponseStatus::ID_REQUIRED);
    EXPECT_EQ(backend.Server().RequestCount(), 0u);

    auto reply = Send(client, AuthType::SIGNED, "player/login", {{"id", "device-9"}});
    EXPECT_EQ(reply->Status(), ResponseStatus::SUCCESS) << reply->ToString();
    EXPECT_EQ(backend.Problems(), std::vector<std::string>{});
    EXPECT_EQ(backend.Requests("public", "timestamp").size(), 1u);
    auto login = backend.Requests("signed", "player/login");
    ASSERT_EQ(login.size(), 1u);
    // The timestamp field has to repeat the time the server gave out, not the device's own time,
    // as the signature is made for that value.
    EXPECT_EQ(login[0].FormField("timestamp"), std::to_string(backend.ServerTime()));
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.find(*login[0].FormField("signature")), std::string::npos);
}

TEST_F(Protocol, FailedTimestampAnswersRetryWithoutSendingTheSignedRequest) {
    // The envelope is well formed, but its status 2 means RETRY, so there is no server time to
    // sign with and the login is never sent.
    backend.Script("public", "timestamp", FakeReply::Json(R"({"status":2,"errors":[]})"));
    auto reply = Send(client, AuthType::SIGNED, "player/login", {{"id", "x"}});
    EXPECT_EQ(reply->Status(), ResponseStatus::RETRY);
    EXPECT_TRUE(backend.Requests("signed", "player/login").empty());
    EXPECT_TRUE(AnyLineHas("Failed to send signed request to player/login because timestamp request failed"));
}

// Replies the client must read as the server's envelope or as RETRY.
TEST_F(Protocol, RepliesMapToStatuses) {
    struct Case {
        const char* name;
        FakeReply reply;
        ResponseStatus status;
        int errorHttpStatus;  // of the first error, -1 for no errors
    };
    // The status comes from the number in the envelope: 0 is RELOAD, 1 SUCCESS, 2 RETRY and 4
    // AUTH_REQUIRED. The HTTP code only fills in an error that has none of its own, so the 401
    // case reports 401, while the next one keeps 503 although the reply came with 500. A body that
    // cannot be used gives RETRY with no errors, even when the HTTP code is 200.
    std::vector<Case> cases = {
        {"success", FakeReply::Json(R"({"status":1,"data":{"id":"i","token":"t"}})"), ResponseStatus::SUCCESS,
         -1},
        {"401 envelope without httpStatus",
         FakeReply::Json(R"({"status":4,"errors":[{"code":9,"message":"no"}]})", 401),
         ResponseStatus::AUTH_REQUIRED, 401},
        {"error keeps its own httpStatus",
         FakeReply::Json(R"({"status":2,"errors":[{"code":1,"httpStatus":503,"message":"m"}]})", 500),
         ResponseStatus::RETRY, 503},
        {"unparsable 200", FakeReply::Json(R"({"status":1,"data":{"token":"leak")"), ResponseStatus::RETRY,
         -1},
        {"empty 200", FakeReply::Empty(200), ResponseStatus::RETRY, -1},
        {"non-JSON error body", FakeReply::Text("<html>bad gateway</html>", 502), ResponseStatus::RETRY, -1},
        {"JSON that is no object", FakeReply::Json("[1,2]"), ResponseStatus::RETRY, -1},
        {"unknown keys ignored", FakeReply::Json(R"({"status":0,"extra":{"a":1}})"), ResponseStatus::RELOAD,
         -1},
    };
    StoreToken("t");
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.Script("player", "alias/setup", c.reply);
        auto reply = Send(client, AuthType::PLAYER, "alias/setup", {{"alias", "a"}});
        EXPECT_EQ(reply->Status(), c.status);
        if (c.errorHttpStatus < 0) {
            EXPECT_TRUE(reply->Errors().empty());
        } else {
            ASSERT_EQ(reply->Errors().size(), 1u);
            EXPECT_EQ(reply->Errors()[0].HttpStatus(), c.errorHttpStatus);
        }
        // A finished request has to leave the client's pending list, whatever its reply was.
        EXPECT_EQ(client.PendingCount(), 0u);
    }
    // Asked after the cases with errors: if one of them had been written into the shared RETRY
    // answer, it would show up here.
    EXPECT_TRUE(ZarApiResponse<AuthResponse>::RetryResponse()->Errors().empty());
    EXPECT_TRUE(AnyLineHas("Failed to parse response from alias/setup!\nresponseContent: "));
    // The failed parse logs the reply's content, and the cut-off token in it must have been hidden
    // even though its closing quote is missing.
    EXPECT_FALSE(AnyLineHas("leak"));
}

TEST_F(Protocol, TimedOutRequestAnswersRetryAndAbortsItsSiblings) {
    StoreToken("t");
    backend.Hold("player", "alias/setup");
    backend.Hold("player", "data/get/all");
    client.Timeout = 1;  // the same path as the 30 s default, without a long test
    auto first = client.SendRequest<AuthResponse>(AuthType::PLAYER, "alias/setup", nullptr);
    // The time-out is taken when a request is sent, so the first keeps 1 second and the sibling
    // gets 30. If the sibling ends together with the first, it was aborted and did not time out by
    // itself.
    client.Timeout = 30;
    auto sibling = client.SendRequest<AuthResponse>(AuthType::PLAYER, "data/get/all", nullptr);
    // Both requests must have reached the server before the time-out, or the test would not show
    // that a request in flight is aborted.
    ASSERT_TRUE(backend.Server().WaitForHeld(2));
    ASSERT_TRUE(PumpUntilDone(first));
    ASSERT_TRUE(PumpUntilDone(sibling));
    EXPECT_EQ(first.Result()->Status(), ResponseStatus::RETRY);
    EXPECT_EQ(sibling.Result()->Status(), ResponseStatus::RETRY);
    EXPECT_TRUE(AnyLineHas("Response from alias/setup returned with an error:\n"));
    EXPECT_TRUE(AnyLineHas("Response from data/get/all returned with an error:\nRequest has been disposed"));
    EXPECT_EQ(client.PendingCount(), 0u);
    // The held replies are let go after the checks, so they cannot change what was measured.
    backend.Server().ReleaseAll();
}

TEST_F(Protocol, UnusableAddressesAnswerRetryAtOnce) {
    struct Case {
        std::string base;
        std::string fragment;
    };
    std::vector<Case> cases = {{"", "not an absolute address"},
                               {"not a url", "not an absolute address"},
                               {"http://backend.example.invalid", "plain http is refused"},
                               {"ftp://127.0.0.1", "unsupported scheme"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.base);
        TestClient bad(c.base);
        auto task = bad.SendRequest<AuthResponse>(AuthType::PUBLIC, "timestamp", nullptr);
        // The task is complete when SendRequest returns, without any pumping, because the address
        // is refused before a connection is tried.
        ASSERT_TRUE(task.IsCompleted());  // no wait for a time-out
        EXPECT_EQ(task.Result()->Status(), ResponseStatus::RETRY);
        EXPECT_TRUE(AnyLineHas(c.fragment));
    }
    // The last character is cut off so that the address has the form of a base, to which the
    // client adds "/api" and the rest.
    TestClient closed(
        Fakes::FakeHttpServer::ClosedUrl("").substr(0, Fakes::FakeHttpServer::ClosedUrl("").size() - 1));
    // This address is well formed and fails on connecting, so the answer arrives later and has to
    // be pumped for.
    EXPECT_EQ(Send(closed, AuthType::PUBLIC, "timestamp")->Status(), ResponseStatus::RETRY);
    EXPECT_EQ(backend.Server().RequestCount(), 0u);
}

TEST_F(Protocol, EntityIdFieldAndRouteCaseInTheAddress) {
    std::string problem;
    // Without an entityId the first part of the path is "api". Naming "api" explicitly gives the
    // same address, while "org.other" takes its place; the second part follows from the kind of
    // request.
    auto viaCache = client.GetUriFromCache(AuthType::PLAYER, "data/get/all", TextDictionary{});
    TextDictionary own;
    own.Set("entityId", "api");
    TextDictionary other;
    other.Set("entityId", "org.other");
    EXPECT_EQ(viaCache, backend.BaseUrl() + "/api/player/data/get/all");
    EXPECT_EQ(client.GetUriFromCache(AuthType::PLAYER, "data/get/all", own), viaCache);
    EXPECT_EQ(client.GetUriFromCache(AuthType::PLAYER, "data/get/all", other),
              backend.BaseUrl() + "/org.other/player/data/get/all");
    // A route in other letter case leads to the same address, so callers cannot create two entries
    // for one route.
    EXPECT_EQ(client.GetUriFromCache(AuthType::PLAYER, "DATA/get/ALL", TextDictionary{}), viaCache);
    EXPECT_EQ(client.GetUriFromCache(AuthType::ADMIN, "data/get/all", TextDictionary{}),
              backend.BaseUrl() + "/api/admin/data/get/all");
}

TEST_F(Protocol, CallerTimestampIsKeptAndClientFieldsCannotBeDuplicated) {
    backend.Script("public", "timestamp", FakeReply::Json(R"({"status":1,"data":{"timestamp":5}})"));
    auto reply = Send<TimestampData>(client, AuthType::PUBLIC, "timestamp", {{"timestamp", "123"}});
    EXPECT_EQ(reply->Data()->Timestamp(), 5);
    EXPECT_EQ(backend.Server().LastRequest()->FormField("timestamp"), "123");
    // In the player request above the client's own timestamp came last. Here the caller supplied
    // one, so none is appended and timezoneDiff ends the list.
    EXPECT_EQ(Fakes::FakeBackend::Names(backend.Server().LastRequest()->FormFields()).back(), "timezoneDiff");

    auto body = client.GetRequestBody();
    // Differs from the client's "platform" in case alone and still counts as a duplicate. The
    // exception is kept in the task and thrown when Result is called.
    body->Set("Platform", "ios");
    auto task = client.SendRequest<TimestampData>(AuthType::PUBLIC, "timestamp", std::move(body));
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::invalid_argument);
}

TEST(TimeZoneDiff, CountsWholeClockHours) {
    // 12:00 UTC on a fixed day, under zones given as TZ rules.
    struct Case {
        const char* zone;
        int diff;
    };
    // In TZ rules the sign is reversed, so "-5:30" lies ahead of UTC. The result is the local hour
    // of day minus the UTC hour, without regard to the date: 17:30 gives 17 - 12 = 5, while at +14
    // it is 02:00 the next day, giving 2 - 12 = -10. Both +12 and -12 show hour 0 and give -12.
    std::vector<Case> cases = {{"UTC0", 0},       {"<+0530>-5:30", 5}, {"<+14>-14", -10},
                               {"<+12>-12", -12}, {"<-12>12", -12},    {"<-03>3", -3}};
    const char* saved = std::getenv("TZ");
    // Copied, because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    std::string keep = saved ? saved : "";
    for (auto& c : cases) {
        setenv("TZ", c.zone, 1);
        tzset();
        EXPECT_EQ(ZarApiClient::ComputeTimeZoneDiff(1'700'049'600), c.diff)
            << c.zone;  // 2023-11-15 12:00 UTC
    }
    // TZ belongs to the whole process, so tests that run later need it as it was, including the
    // case where it was not set.
    if (saved)
        setenv("TZ", keep.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(SecretRedactor, HidesCredentialValuesInRepliesAndForms) {
    struct Case {
        std::string in;
        std::string out;
    };
    // The escaped quote must not end the value early, and the spaces round the colon stay. A value
    // cut off before its closing quote is hidden up to the end of the text and gets a closing
    // quote. In a form the value runs to the next "&", so the "$" signs belong to the signature.
    std::vector<Case> cases = {
        {R"({"id":"a","token":"abc"})", R"({"id":"a","token":"<redacted>"})"},
        {R"({"authToken" : "x\"y", "n":1})", R"({"authToken" : "<redacted>", "n":1})"},
        {R"({"data":{"token":"cut off)", R"({"data":{"token":"<redacted>")"},
        {"id=1&token=abc&signature=$2a$10$xyz&b=2", "id=1&token=<redacted>&signature=<redacted>&b=2"},
        {"no secrets here", "no secrets here"},
    };
    for (auto& c : cases) EXPECT_EQ(SecretRedactor::Redact(c.in), c.out) << c.in;
}

}  // namespace
