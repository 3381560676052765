/*
 * Checks the fake HTTP server that the request tests rely on, by sending it real requests and
 * comparing the replies and its records with what was set up. Each server test marks its own
 * thread as the main one and asserts that the server runs before using it. It then pumps the
 * main-thread queue until the request is done, since a completion is delivered through that queue.
 * The form parser is a static function, so its test needs neither server nor pump.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/MainThread.h"
#include "engine/net/HttpRequest.h"
#include "tests/fakes/FakeHttpServer.h"
#include "tests/fakes/MainThreadPump.h"

using Engine::HttpMethod;
using Engine::HttpRequest;
using Engine::HttpResult;
using Fakes::FakeHttpServer;
using Fakes::FakeReply;
using Fakes::MainThreadPump;
using Fakes::RecordedRequest;

namespace {

// Waits 25 seconds, longer than the request's own timeout of 20, so a stalled request can end by
// that timeout first. The result of the wait is dropped, so callers assert IsDone themselves.
std::shared_ptr<HttpRequest> Fetch(HttpMethod method, const std::string& url) {
    auto request = HttpRequest::Create(method, url);
    request->SetTimeout(20);
    request->Send();
    MainThreadPump::RunUntil([&] { return request->IsDone(); }, std::chrono::seconds(25));
    return request;
}

TEST(FakeHttpServer, RoutesPickTheMostSpecificReply) {
    Engine::MarkMainThread();
    FakeHttpServer server;
    ASSERT_TRUE(server.IsRunning());
    server.SetReply("/r", FakeReply::Text("any method"));
    server.SetReply("POST", "/r", FakeReply::Text("first post"));
    server.SetReply("POST", "/r", FakeReply::Text("post"));  // replaces
    server.SetHandler("/boom",
                      [](const RecordedRequest&) -> FakeReply { throw std::runtime_error("bad script"); });

    struct Case {
        HttpMethod method;
        const char* path;
        long status;
        const char* body;
    };
    // GET /r falls back to the reply set for any method, as only POST has its own. /r/deeper gets
    // 404 because a route matches the whole path, not a prefix.
    const Case cases[] = {
        {HttpMethod::Get, "/r", 200, "any method"},
        {HttpMethod::Post, "/r", 200, "post"},
        {HttpMethod::Get, "/r/deeper", 404, "no route"},
        {HttpMethod::Get, "/boom", 500, "fake handler threw: bad script"},
    };
    for (const auto& c : cases) {
        auto request = Fetch(c.method, server.Url(c.path));
        ASSERT_TRUE(request->IsDone()) << c.path;
        EXPECT_EQ(request->Response().StatusCode(), c.status) << c.path;
        EXPECT_EQ(request->Response().Body(), c.body) << c.path;
    }
    // Requests that ended in 404 or 500 are counted too. The two for /r are one GET and one POST.
    EXPECT_EQ(server.RequestCount(), 4u);
    EXPECT_EQ(server.RequestCount("/r"), 2u);
    server.ClearRequests();
    EXPECT_FALSE(server.LastRequest());
}

TEST(FakeHttpServer, HeldRepliesGoOutOnReleaseOrAtTheHoldLimit) {
    Engine::MarkMainThread();
    FakeHttpServer server;
    ASSERT_TRUE(server.IsRunning());
    server.SetReply("/held", FakeReply::Text("released"));
    server.Hold("/held");
    auto request = HttpRequest::Get(server.Url("/held"));
    request->Send();
    // Once the server holds the request, a request that is not done means a withheld reply, not
    // one still on its way.
    ASSERT_TRUE(server.WaitForHeld(1));
    MainThreadPump::RunFor(std::chrono::milliseconds(20));
    EXPECT_FALSE(request->IsDone());
    server.Release("/held");
    ASSERT_TRUE(MainThreadPump::RunUntil([&] { return request->IsDone(); }));
    EXPECT_EQ(request->Response().Body(), "released");
    EXPECT_EQ(server.HeldCount(), 0u);

    // A forgotten hold still ends: the reply goes out once the limit has passed.
    server.SetHoldLimit(std::chrono::milliseconds(50));
    server.Hold("/held");
    auto bounded = Fetch(HttpMethod::Get, server.Url("/held"));
    ASSERT_TRUE(bounded->IsDone());
    EXPECT_EQ(bounded->Result(), HttpResult::Success);
    EXPECT_EQ(bounded->Response().Body(), "released");
}

TEST(FakeHttpServer, DestructionLetsHeldRequestsEnd) {
    Engine::MarkMainThread();
    // Declared outside the block so that the request outlives the server.
    std::shared_ptr<HttpRequest> request;
    {
        FakeHttpServer server;
        ASSERT_TRUE(server.IsRunning());
        server.Hold("/forever");
        request = HttpRequest::Get(server.Url("/forever"));
        request->Send();
        ASSERT_TRUE(server.WaitForHeld(1));
    }
    ASSERT_TRUE(MainThreadPump::RunUntil([&] { return request->IsDone(); }));
    EXPECT_NE(request->Result(), HttpResult::InProgress);
}

TEST(FakeHttpServer, ParsesFormBodiesAsSent) {
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // Pieces are split before they are decoded, so %26%3D%2B gives the value "&=+" and no new
    // field. Malformed escapes stay as they are, and the empty piece in "&&" adds nothing.
    const std::pair<const char*, Fields> cases[] = {
        {"", {}},
        {"a=1&b=x+y&c=%26%3D%2B", {{"a", "1"}, {"b", "x y"}, {"c", "&=+"}}},
        {"flag&=empty&k=", {{"flag", ""}, {"", "empty"}, {"k", ""}}},
        {"bad=%zz%4&&ok=%C3%A9", {{"bad", "%zz%4"}, {"ok", "\xC3\xA9"}}},
    };
    for (const auto& [text, fields] : cases) EXPECT_EQ(RecordedRequest::ParseForm(text), fields) << text;
}

}  // namespace
