/*
 * Exercises the HTTP client from end to end against a local fake server, comparing what the server
 * received and what the request reports. A test sets replies or holds on the server, makes a
 * request through the fixture, sends it, and pumps the main-thread queue until the completion has
 * been delivered. Only then does it read the result, the error and the response. The fixture keeps
 * the requests it made, so that those still running when a test ends can be aborted and finished
 * in its teardown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/MainThread.h"
#include "engine/net/HttpRequest.h"
#include "tests/fakes/FakeHttpServer.h"
#include "tests/fakes/MainThreadPump.h"

using Engine::HttpForm;
using Engine::HttpMethod;
using Engine::HttpRequest;
using Engine::HttpResult;
using Engine::MultipartForm;
using Fakes::FakeHttpServer;
using Fakes::FakeReply;
using Fakes::MainThreadPump;
using Fakes::RecordedRequest;
using Fields = std::vector<std::pair<std::string, std::string>>;

namespace {

// GoogleTest builds a new fixture for each test, so replies, holds and request counts start
// afresh. Requests should come from Make, since teardown ends only those it finds in the tracked
// list.
class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::MarkMainThread();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(_server.IsRunning());
    }

    // Nothing of a test may complete after it: abort what is left and deliver it here.
    void TearDown() override {
        for (auto& request : _tracked) {
            // A request that was never sent is left out, here and in the wait below, because no
            // completion is due for it.
            if (request->IsSent() && !request->IsDone()) request->Abort();
        }
        MainThreadPump::RunUntil([&] {
            for (auto& request : _tracked)
                if (request->IsSent() && !request->IsDone()) return false;
            return true;
        });
        // Comes after the aborts and the wait, so that a held reply cannot turn a request that
        // should be aborted into a successful one.
        _server.ReleaseAll();
    }

    // Only creates and records the request. The caller still has to set it up and send it, and
    // shares its ownership with the fixture.
    std::shared_ptr<HttpRequest> Make(HttpMethod method, std::string url) {
        _tracked.push_back(HttpRequest::Create(method, std::move(url)));
        return _tracked.back();
    }

    // Sends and waits (bounded) for the completion; false if it never came.
    bool SendAndFinish(const std::shared_ptr<HttpRequest>& request) {
        request->Send();
        return Finish(request);
    }
    // Pumps on the calling thread, where completions have to run. A plain sleep would never see
    // the request finish. Tests assert the returned value before they read the response.
    bool Finish(const std::shared_ptr<HttpRequest>& request) {
        return MainThreadPump::RunUntil([&] { return request->IsDone(); });
    }

    FakeHttpServer _server;
    // Declared after the server and so destroyed before it: the fixture drops its requests while
    // the server still exists.
    std::vector<std::shared_ptr<HttpRequest>> _tracked;
};

TEST_F(HttpRequestTest, GetReadsStatusHeadersAndBody) {
    // The route is given without a query, while the request carries one: the server picks a reply
    // by the path alone and records the query apart from it.
    _server.SetReply("GET", "/page",
                     FakeReply::Text("hello \xC3\xA9")
                         .WithHeader("Date", "Tue, 03 Jun 2025 10:20:30 GMT")
                         .WithHeader("X-Extra", "1"));
    auto request = Make(HttpMethod::Get, _server.Url("/page?ip=1.2.3.4&x=a%20b"));
    request->SetTimeout(10);
    ASSERT_TRUE(SendAndFinish(request));

    EXPECT_EQ(request->Result(), HttpResult::Success);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Response().StatusCode(), 200);
    EXPECT_EQ(request->Response().ReasonPhrase(), "OK");
    // This lookup and the next use another case than the usual spelling, because header names
    // ignore case.
    EXPECT_EQ(request->Response().GetHeader("date"), "Tue, 03 Jun 2025 10:20:30 GMT");
    EXPECT_EQ(request->Response().GetHeader("CONTENT-TYPE"), "text/plain");
    EXPECT_EQ(request->Response().Body(), "hello \xC3\xA9");

    auto received = _server.LastRequest();
    ASSERT_TRUE(received);
    EXPECT_EQ(received->Method, "GET");
    EXPECT_EQ(received->Path, "/page");
    EXPECT_EQ(received->QueryFields(), (Fields{{"ip", "1.2.3.4"}, {"x", "a b"}}));
    EXPECT_EQ(received->Body, "");
}

TEST_F(HttpRequestTest, FormPostSendsFieldsInOrderAndEncoded) {
    _server.SetReply("POST", "/form", FakeReply::Json(R"({"status":1})"));
    // Covers a repeated name, text outside ASCII, the separators themselves and an empty value.
    const Fields fields = {{"zeta", "last letter first"},
                           {"name", "J\xC3\xB6rg \xF0\x9F\x8F\x83"},
                           {"tricky", "a&b=c+d%e"},
                           {"empty", ""},
                           {"zeta", "again"}};
    HttpForm form;
    for (const auto& [name, value] : fields) form.Add(name, value);
    auto request = Make(HttpMethod::Post, _server.Url("/form"));
    request->SetFormBody(form);
    ASSERT_TRUE(SendAndFinish(request));

    ASSERT_EQ(request->Result(), HttpResult::Success) << request->Error();
    EXPECT_EQ(request->Response().Body(), R"({"status":1})");
    auto received = _server.LastRequest();
    ASSERT_TRUE(received);
    EXPECT_EQ(received->Method, "POST");
    EXPECT_EQ(received->Header("Content-Type"), "application/x-www-form-urlencoded");
    // The raw body is compared with the encoder's output, then the parsed fields with the original
    // list. The second check would catch an encoding that is consistent but loses data or order.
    EXPECT_EQ(received->Body, form.Encode());
    EXPECT_EQ(received->FormFields(), fields);
}

TEST_F(HttpRequestTest, BodyAndContentTypeGoOutAsSet) {
    struct Case {
        const char* label;
        std::function<void(HttpRequest&)> setUp;
        std::string body;
        // No value means that the header must be absent, which is not the same as a header with an
        // empty value.
        std::optional<std::string> contentType;
    };
    // An empty body sends no Content-Type, even if a type was given, and neither does a body with
    // an empty type. A Content-Type set as a header wins over the one passed to SetBody. The raw
    // bytes are built with an explicit length of 3, since a plain literal would end at its leading
    // NUL.
    const Case cases[] = {
        {"json", [](HttpRequest& r) { r.SetBody(R"({"a":[1,2]})", "application/json"); }, R"({"a":[1,2]})",
         "application/json"},
        {"raw bytes without type", [](HttpRequest& r) { r.SetBody(std::string("\0\x01\xFF", 3), ""); },
         std::string("\0\x01\xFF", 3), std::nullopt},
        {"empty json", [](HttpRequest& r) { r.SetBody("", "application/json"); }, "", std::nullopt},
        {"empty form", [](HttpRequest& r) { r.SetFormBody(HttpForm()); }, "", std::nullopt},
        {"no body at all", [](HttpRequest&) {}, "", std::nullopt},
        {"type from a header",
         [](HttpRequest& r) {
             r.SetHeader("content-type", "text/csv");
             r.SetBody("a,b", "application/json");
         },
         "a,b", "text/csv"},
    };
    _server.SetReply("POST", "/body", FakeReply::Empty(204));
    for (const auto& c : cases) {
        // Cleared for each case, so that LastRequest cannot return the request of an earlier case
        // when the current one never arrived.
        _server.ClearRequests();
        auto request = Make(HttpMethod::Post, _server.Url("/body"));
        c.setUp(*request);
        ASSERT_TRUE(SendAndFinish(request)) << c.label;
        EXPECT_EQ(request->Result(), HttpResult::Success) << c.label << ": " << request->Error();
        auto received = _server.LastRequest();
        ASSERT_TRUE(received) << c.label;
        EXPECT_EQ(received->Method, "POST") << c.label;
        EXPECT_EQ(received->Body, c.body) << c.label;
        EXPECT_EQ(received->Header("Content-Type"), c.contentType) << c.label;
        // An Expect header would ask the server for an interim answer before the body is sent, so
        // the client must not add one.
        EXPECT_FALSE(received->HasHeader("Expect")) << c.label;
    }
}

TEST_F(HttpRequestTest, CustomHeadersArriveWithTheirValues) {
    _server.SetReply("/api", FakeReply::Text("ok"));
    auto request = Make(HttpMethod::Post, _server.Url("/api"));
    EXPECT_TRUE(request->SetHeader("Authorization", "Bearer abc.def"));
    EXPECT_TRUE(request->SetHeader("X-Request-Id", "7"));
    EXPECT_TRUE(request->SetHeader("x-request-id", "8"));  // same field, replaced
    request->SetBody("{}", "application/json");
    ASSERT_TRUE(SendAndFinish(request));

    auto received = _server.LastRequest();
    ASSERT_TRUE(received);
    EXPECT_EQ(received->Header("authorization"), "Bearer abc.def");
    EXPECT_EQ(received->Header("X-Request-Id"), "8");
    // Counts the raw entries, because the lookup by name above yields a single value and would not
    // reveal a field that was sent twice.
    int idFields = 0;
    for (const auto& [name, value] : received->Headers)
        idFields += name == "X-Request-Id" || name == "x-request-id";
    EXPECT_EQ(idFields, 1);
}

TEST_F(HttpRequestTest, HeadersThatWouldBreakTheRequestAreRefused) {
    std::vector<std::string> errors;
    // Collects the logged errors. The listener refers to a local list, so it is removed before the
    // test ends. It stays on until the request has finished, so the count of four also shows that
    // sending logged no further error.
    int listener =
        Engine::Debug::AddListener([&](Engine::LogType type, const std::string& message, const std::string&) {
            if (type == Engine::LogType::Error) errors.push_back(message);
        });
    _server.SetReply("/h", FakeReply::Text("ok"));
    auto request = Make(HttpMethod::Get, _server.Url("/h"));
    // The line break would end this header and start a second one, "Injected: yes". The other
    // refusals are a name with a space, an empty name and a value with a NUL, whose explicit
    // length keeps the string from ending at "a".
    EXPECT_FALSE(request->SetHeader("X-Evil", "v\r\nInjected: yes"));
    EXPECT_FALSE(request->SetHeader("Bad Name", "v"));
    EXPECT_FALSE(request->SetHeader("", "v"));
    EXPECT_FALSE(request->SetHeader("X-Nul", std::string("a\0b", 3)));
    ASSERT_TRUE(SendAndFinish(request));
    Engine::Debug::RemoveListener(listener);

    EXPECT_EQ(errors.size(), 4u);
    // A refused header leaves nothing behind, and the request can still be sent.
    EXPECT_TRUE(request->RequestHeaders().Empty());
    auto received = _server.LastRequest();
    ASSERT_TRUE(received);
    EXPECT_FALSE(received->HasHeader("Injected"));
    EXPECT_FALSE(received->HasHeader("X-Evil"));
}

TEST_F(HttpRequestTest, MultipartCarriesFieldsAndFilesInOrder) {
    _server.SetReply("POST", "/api/files.upload", FakeReply::Json(R"({"ok":true})"));
    MultipartForm form;
    form.AddField("title", "logs");
    // The literal is split after \x9F because the next letter, "e", is also a hex digit and would
    // be read as part of the escape.
    form.AddField("text",
                  "Gr\xC3\xBC\xC3\x9F"
                  "e & more",
                  "text/plain; charset=utf-8");
    // The length of 17 counts the NUL: 6 + 1 + 6 for the two lines and their break, 1 for the NUL
    // and 3 for "end". It shows that file data is not cut at a zero byte.
    form.AddFile("file", "logs.txt", std::string("line 1\nline 2\0end", 17), "text/plain");
    // With no file name and no type given, the part is expected to arrive as "file" with
    // application/octet-stream. A file name has to be there for the part to count as a file and
    // not a plain field.
    form.AddFile("blob", "", "\x01\x02");
    form.AddField("thread_ts", "");
    auto request = Make(HttpMethod::Post, _server.Url("/api/files.upload"));
    request->SetMultipartBody(form);
    ASSERT_TRUE(SendAndFinish(request));

    ASSERT_EQ(request->Result(), HttpResult::Success) << request->Error();
    auto received = _server.LastRequest();
    ASSERT_TRUE(received);
    // Searching with rfind from position 0 tests for a prefix. The boundary that follows is left
    // unchecked, because the client is free to choose it.
    EXPECT_EQ(received->Header("Content-Type").value_or("").rfind("multipart/form-data; boundary=", 0), 0u);
    // Fatal on a mismatch, as the loop below indexes five parts.
    ASSERT_EQ(received->Parts.size(), 5u);
    const RecordedRequest::Part expected[] = {
        {"title", "", "", "logs"},
        {"text", "", "text/plain; charset=utf-8",
         "Gr\xC3\xBC\xC3\x9F"
         "e & more"},
        {"file", "logs.txt", "text/plain", std::string("line 1\nline 2\0end", 17)},
        {"blob", "file", "application/octet-stream", "\x01\x02"},
        {"thread_ts", "", "", ""},
    };
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(received->Parts[i].Name, expected[i].Name) << i;
        EXPECT_EQ(received->Parts[i].FileName, expected[i].FileName) << i;
        EXPECT_EQ(received->Parts[i].ContentType, expected[i].ContentType) << i;
        EXPECT_EQ(received->Parts[i].Data, expected[i].Data) << i;
    }
}

TEST_F(HttpRequestTest, MethodsArriveAsNamed) {
    // The reply repeats the method and body as the server saw them, so one comparison of the
    // response checks both. GET is sent without a body and so gives "GET:" with nothing after the
    // colon.
    _server.SetHandler("/m",
                       [](const RecordedRequest& r) { return FakeReply::Text(r.Method + ":" + r.Body); });
    const std::pair<HttpMethod, std::string> cases[] = {{HttpMethod::Get, "GET:"},
                                                        {HttpMethod::Post, "POST:b"},
                                                        {HttpMethod::Put, "PUT:b"},
                                                        {HttpMethod::Delete, "DELETE:b"}};
    for (const auto& [method, reply] : cases) {
        auto request = Make(method, _server.Url("/m"));
        if (method != HttpMethod::Get) request->SetBody("b", "text/plain");
        ASSERT_TRUE(SendAndFinish(request)) << reply;
        EXPECT_EQ(request->Response().Body(), reply);
    }
}

TEST_F(HttpRequestTest, StatusDecidesTheResultAndTheBodyStaysReadable) {
    struct Case {
        int status;
        std::string body;
        HttpResult result;
        std::string error;
    };
    // Results turn at status 400: lower ones here are a success, the others a protocol error whose
    // text is "HTTP", the code and the reason phrase. The body is passed on untouched in either
    // case, even the cut-off JSON sent with 500, so callers can read a server's error details.
    const Case cases[] = {
        {200, "", HttpResult::Success, ""},
        {204, "", HttpResult::Success, ""},
        {302, "moved", HttpResult::Success, ""},  // redirects are not followed by default
        {400, R"({"status":2,"errors":[{"code":7}]})", HttpResult::ProtocolError, "HTTP 400 Bad Request"},
        {404, "not here", HttpResult::ProtocolError, "HTTP 404 Not Found"},
        {500, R"({"status":)", HttpResult::ProtocolError, "HTTP 500 Internal Server Error"},
        {503, "", HttpResult::ProtocolError, "HTTP 503 Service Unavailable"},
    };
    for (const auto& c : cases) {
        std::string path = "/status/" + std::to_string(c.status);
        // Each reply carries a Location header, but it only means a redirect with the 302. The
        // count after the loop shows that nothing went there.
        _server.SetReply(path, FakeReply{c.status, {{"Location", "/elsewhere"}}, c.body, "application/json"});
        auto request = Make(HttpMethod::Get, _server.Url(path));
        ASSERT_TRUE(SendAndFinish(request)) << c.status;
        EXPECT_EQ(request->Result(), c.result) << c.status;
        EXPECT_EQ(request->Error(), c.error) << c.status;
        EXPECT_EQ(request->Response().StatusCode(), c.status);
        EXPECT_EQ(request->Response().Body(), c.body) << c.status;
    }
    EXPECT_EQ(_server.RequestCount("/elsewhere"), 0u);
}

TEST_F(HttpRequestTest, RedirectsAreFollowedOnlyWhenAsked) {
    _server.SetReply("/old", FakeReply{301, {{"Location", "/new"}}, "", ""});
    _server.SetReply("/new", FakeReply::Text("arrived"));
    auto plain = Make(HttpMethod::Get, _server.Url("/old"));
    ASSERT_TRUE(SendAndFinish(plain));
    EXPECT_EQ(plain->Response().StatusCode(), 301);
    // Checked before the second request, which does go to /new and would raise the count.
    EXPECT_EQ(_server.RequestCount("/new"), 0u);

    // The same route is asked for again with following switched on, so the setting is the only
    // difference between the two requests.
    auto following = Make(HttpMethod::Get, _server.Url("/old"));
    following->SetFollowRedirects(true);
    ASSERT_TRUE(SendAndFinish(following));
    EXPECT_EQ(following->Result(), HttpResult::Success);
    EXPECT_EQ(following->Response().StatusCode(), 200);
    EXPECT_EQ(following->Response().Body(), "arrived");
    EXPECT_FALSE(following->Response().GetHeader("Location"));  // headers are the final reply's
}

TEST_F(HttpRequestTest, RefusedConnectionIsAConnectionError) {
    auto request = Make(HttpMethod::Get, FakeHttpServer::ClosedUrl("/x"));
    ASSERT_TRUE(SendAndFinish(request));
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_FALSE(request->Error().empty());
    // No reply arrived, so there is no status to report. This sets the case apart from a protocol
    // error, where the status is the one the server sent.
    EXPECT_EQ(request->Response().StatusCode(), 0);
    EXPECT_EQ(request->Response().Body(), "");
}

TEST_F(HttpRequestTest, TimeOutEndsARequestTheServerStillHolds) {
    // The hold is set before the request goes out. Otherwise the server could answer at once and
    // the timeout would never be reached.
    _server.Hold("/slow");
    _server.SetReply("/slow", FakeReply::Text("too late"));
    auto request = Make(HttpMethod::Get, _server.Url("/slow"));
    request->SetTimeout(1);
    ASSERT_TRUE(SendAndFinish(request));

    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    // A timeout shares its result with other connection failures, so only the error text tells
    // them apart.
    EXPECT_NE(request->Error().find("timeout"), std::string::npos) << request->Error();
    EXPECT_EQ(request->Response().Body(), "");
    EXPECT_EQ(_server.HeldCount(), 1u);  // the reply never went out
}

TEST_F(HttpRequestTest, AbortEndsAHeldRequestAsAborted) {
    _server.Hold("/held");
    auto request = Make(HttpMethod::Get, _server.Url("/held"));
    // The handler counts its calls by reference, so a second completion after the late reply would
    // show as 2.
    int completions = 0;
    request->Send([&](HttpRequest& done) {
        ++completions;
        EXPECT_EQ(done.Result(), HttpResult::Aborted);
    });
    // Makes sure that the request is with the server before it is aborted. Without this wait the
    // test might only cover an abort before the connection was made.
    ASSERT_TRUE(_server.WaitForHeld(1));
    Engine::DrainMainThreadQueue();
    EXPECT_FALSE(request->IsDone());

    request->Abort();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->Result(), HttpResult::Aborted);
    EXPECT_EQ(request->Error(), "Request aborted");
    // Released only after the abort has been delivered, so that the reply has nowhere to go. The
    // pumping that follows gives a wrong second completion time to appear.
    _server.Release("/held");
    MainThreadPump::RunFor(std::chrono::milliseconds(50));  // a late reply must not be delivered
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(request->Result(), HttpResult::Aborted);
}

TEST_F(HttpRequestTest, AbortBeforeSendOrAfterTheEnd) {
    _server.SetReply("/a", FakeReply::Text("ok"));
    auto early = Make(HttpMethod::Get, _server.Url("/a"));
    // An abort before Send is remembered: the later Send still completes through the usual path,
    // but as aborted.
    early->Abort();
    ASSERT_TRUE(SendAndFinish(early));
    EXPECT_EQ(early->Result(), HttpResult::Aborted);

    auto finished = Make(HttpMethod::Get, _server.Url("/a"));
    ASSERT_TRUE(SendAndFinish(finished));
    // The result is already settled, so this abort must not change it, nor the body.
    finished->Abort();
    Engine::DrainMainThreadQueue();
    EXPECT_EQ(finished->Result(), HttpResult::Success);
    EXPECT_EQ(finished->Response().Body(), "ok");
    // The one request counted is the second. The one aborted early never reached the server.
    EXPECT_EQ(_server.RequestCount("/a"), 1u);
}

TEST_F(HttpRequestTest, CompletionsRunOnTheMainThreadFromTheQueue) {
    _server.SetReply("/q", FakeReply::Text("ok"));
    auto request = Make(HttpMethod::Get, _server.Url("/q"));
    std::vector<std::string> order;
    request->Send([&](HttpRequest&) {
        EXPECT_TRUE(Engine::IsMainThread());
        order.push_back("send handler");
    });
    request->OnCompleted([&](HttpRequest&) { order.push_back("added handler"); });
    // Waits for the server to get the request without draining the queue, so the handlers must not
    // have run even if the reply is already back.
    ASSERT_TRUE(_server.WaitForRequests(1));
    EXPECT_TRUE(order.empty());  // nothing runs until the queue is drained
    ASSERT_TRUE(Finish(request));
    request->OnCompleted([&](HttpRequest&) { order.push_back("late handler"); });  // runs at once
    // Handlers run in the order they were added, with the one given to Send first. A handler added
    // after completion is not lost, but runs inside OnCompleted.
    EXPECT_EQ(order, (std::vector<std::string>{"send handler", "added handler", "late handler"}));
}

TEST_F(HttpRequestTest, UnusableUrlsFailThroughTheQueueWithoutThrowing) {
    // Covers an empty string, text that is no URL, schemes other than HTTP, a missing host and a
    // missing scheme.
    const std::string urls[] = {"",        "not a url",    "ftp://127.0.0.1/file", "file:///etc/passwd",
                                "http://", "//no-scheme/x"};
    std::vector<std::string> errors;
    int listener =
        Engine::Debug::AddListener([&](Engine::LogType type, const std::string& message, const std::string&) {
            if (type == Engine::LogType::Error) errors.push_back(message);
        });
    // A bad URL fails in the same way as a network error, through the handler and the result, so
    // callers need no separate path for it. The listener expects one logged error for each URL.
    for (const auto& url : urls) {
        auto request = Make(HttpMethod::Get, url);
        bool called = false;
        EXPECT_NO_THROW(request->Send([&](HttpRequest&) { called = true; })) << url;
        EXPECT_FALSE(called) << url;  // posted, not run inside Send
        ASSERT_TRUE(Finish(request)) << url;
        EXPECT_TRUE(called) << url;
        EXPECT_EQ(request->Result(), HttpResult::ConnectionError) << url;
        EXPECT_FALSE(request->Error().empty()) << url;
    }
    Engine::Debug::RemoveListener(listener);
    EXPECT_EQ(errors.size(), std::size(urls));
    EXPECT_EQ(_server.RequestCount(), 0u);
}

TEST_F(HttpRequestTest, NoCookieIsEverSent) {
    // The cookie stays readable as a header of the reply, but the client must not send it back.
    // The check at the end goes over all recorded requests, for both GET and POST.
    _server.SetReply("/login", FakeReply::Text("ok").WithHeader("Set-Cookie", "session=secret; Path=/"));
    _server.SetReply("/next", FakeReply::Text("ok"));
    auto first = Make(HttpMethod::Get, _server.Url("/login"));
    ASSERT_TRUE(SendAndFinish(first));
    EXPECT_EQ(first->Response().GetHeader("Set-Cookie"), "session=secret; Path=/");

    HttpRequest::ClearCookieCache();
    for (auto method : {HttpMethod::Get, HttpMethod::Post}) {
        auto next = Make(method, _server.Url("/next"));
        ASSERT_TRUE(SendAndFinish(next));
    }
    for (const auto& received : _server.Requests())
        EXPECT_FALSE(received.HasHeader("Cookie")) << received.Path;
}

TEST_F(HttpRequestTest, ManyConcurrentRequestsAllComplete) {
    // Answers with the field it received, or "?" if there was none. Each request sends its own
    // number, so request 7 must read "n=7", and a reply given to the wrong request would show.
    _server.SetHandler("/echo", [](const RecordedRequest& r) {
        return FakeReply::Text("n=" + r.FormField("n").value_or("?"));
    });
    constexpr int kCount = 50;
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (int i = 0; i < kCount; ++i) {
        auto request = Make(HttpMethod::Post, _server.Url("/echo"));
        request->SetFormBody({{"n", std::to_string(i)}});
        // The fake's listen queue is short (5): on a loaded machine a connection may wait for
        // several SYN retries (1, 3, 7, 15, 31 s after the first).
        request->SetTimeout(60);
        request->Send();
        requests.push_back(request);
    }
    // The wait of 90 seconds is longer than the 60 seconds each request is allowed, so slow
    // requests can end by their own timeout and be reported with their error below.
    ASSERT_TRUE(MainThreadPump::RunUntil(
        [&] {
            for (auto& r : requests)
                if (!r->IsDone()) return false;
            return true;
        },
        std::chrono::seconds(90)));
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(requests[i]->Result(), HttpResult::Success) << i << ": " << requests[i]->Error();
        EXPECT_EQ(requests[i]->Response().Body(), "n=" + std::to_string(i));
    }
    EXPECT_EQ(_server.RequestCount("/echo"), static_cast<size_t>(kCount));
}

TEST_F(HttpRequestTest, ReplyLargerThanTheLimitIsADataProcessingError) {
    // With a length the reply is refused up front; in chunks, once the limit is crossed.
    _server.SetReply("/big", FakeReply::Text(std::string(4096, 'x')));
    _server.SetReply("/stream", FakeReply::Text(std::string(4096, 'y')).InChunks());
    // A body of 4096 bytes is tried against a limit of 1024, which fails, and one of 4096, which
    // passes: the limit itself is still allowed.
    for (const char* path : {"/big", "/stream"}) {
        auto request = Make(HttpMethod::Get, _server.Url(path));
        request->SetMaxResponseBytes(1024);
        ASSERT_TRUE(SendAndFinish(request)) << path;
        EXPECT_EQ(request->Result(), HttpResult::DataProcessingError) << path;
        EXPECT_NE(request->Error().find("1024"), std::string::npos) << request->Error();
        // Nothing of an oversized reply is kept, not even the part that came in before the limit
        // was crossed.
        EXPECT_EQ(request->Response().Body(), "") << path;

        auto fits = Make(HttpMethod::Get, _server.Url(path));
        fits->SetMaxResponseBytes(4096);
        ASSERT_TRUE(SendAndFinish(fits)) << path;
        EXPECT_EQ(fits->Result(), HttpResult::Success) << path;
        EXPECT_EQ(fits->Response().Body().size(), 4096u) << path;
        // Confirms that the two routes really differ, one with a length and one without, so both
        // ways of hitting the limit are covered.
        EXPECT_EQ(fits->Response().Headers().Has("Content-Length"), std::string(path) == "/big") << path;
    }
}

TEST_F(HttpRequestTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    std::vector<std::string> exceptions;
    int listener =
        Engine::Debug::AddListener([&](Engine::LogType type, const std::string& message, const std::string&) {
            if (type == Engine::LogType::Exception) exceptions.push_back(message);
        });
    _server.SetReply("/t", FakeReply::Text("ok"));
    auto request = Make(HttpMethod::Get, _server.Url("/t"));
    bool secondRan = false;
    // This handler is first in line, so the second one runs only if the exception is caught for
    // each handler separately.
    request->Send([](HttpRequest&) { throw std::runtime_error("boom"); });
    request->OnCompleted([&](HttpRequest&) { secondRan = true; });
    // The exception must not leave the pump either, since it would then break whatever code drains
    // the queue. It is expected in the log instead, exactly once.
    EXPECT_NO_THROW(EXPECT_TRUE(Finish(request)));
    Engine::Debug::RemoveListener(listener);
    EXPECT_TRUE(secondRan);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("boom"), std::string::npos);
}

TEST_F(HttpRequestTest, ARequestIsSentOnce) {
    _server.SetReply("/once", FakeReply::Text("ok"));
    auto request = Make(HttpMethod::Get, _server.Url("/once"));
    int completions = 0;
    request->Send([&](HttpRequest&) { ++completions; });
    // The second Send is ignored together with its handler. Both handlers raise the same counter,
    // so a total of 1 rules out a second run of either.
    request->Send([&](HttpRequest&) { ++completions; });
    ASSERT_TRUE(Finish(request));
    // Goes on pumping after the first completion, to give a wrong second one the chance to arrive
    // before the counts are checked.
    MainThreadPump::RunFor(std::chrono::milliseconds(20));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(_server.RequestCount("/once"), 1u);
}

}  // namespace
