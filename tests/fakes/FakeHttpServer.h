#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fakes/FakeReply.h"
#include "tests/fakes/RecordedRequest.h"

namespace Fakes {

// A scripted HTTP peer on 127.0.0.1 with an ephemeral port, serving from its
// own threads from construction to destruction. It records every request,
// answers each route with a scripted reply or a handler, and can hold a
// route's replies until the test releases them. Every wait is bounded, and
// destruction releases whatever is held, so a test never hangs on it.
//
// Routes are exact paths (the query is not part of it), for one method or for
// any; a request to an unknown route gets 404 with the text "no route".
class FakeHttpServer {
public:
    using Handler = std::function<FakeReply(const RecordedRequest&)>;
    using Milliseconds = std::chrono::milliseconds;

    static constexpr Milliseconds DefaultHoldLimit{15000};
    static constexpr Milliseconds DefaultWaitLimit{5000};

    FakeHttpServer();
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    // False when the server could not bind (the test should stop there).
    bool IsRunning() const;
    int Port() const { return _port; }
    std::string BaseUrl() const;                           // "http://127.0.0.1:PORT"
    std::string Url(std::string_view pathAndQuery) const;  // BaseUrl() + pathAndQuery

    // Scripted replies; a later call for the same route replaces the earlier one.
    void SetReply(std::string path, FakeReply reply);  // any method
    void SetReply(std::string method, std::string path, FakeReply reply);
    // A reply computed from the request, on a server thread; an exception becomes a 500.
    void SetHandler(std::string path, Handler handler);  // any method
    void SetHandler(std::string method, std::string path, Handler handler);

    // Requests to a held path are recorded at once but answered only after
    // Release, the server's destruction, or the hold limit, whichever is first.
    void Hold(std::string path);
    void Release(const std::string& path);
    void ReleaseAll();
    void SetHoldLimit(Milliseconds limit);
    // Requests waiting in a hold right now.
    std::size_t HeldCount() const;
    bool WaitForHeld(std::size_t count, Milliseconds limit = DefaultWaitLimit) const;

    std::vector<RecordedRequest> Requests() const;
    std::vector<RecordedRequest> Requests(std::string_view path) const;
    std::size_t RequestCount() const;
    std::size_t RequestCount(std::string_view path) const;
    std::optional<RecordedRequest> LastRequest() const;
    // True once at least `count` requests have arrived.
    bool WaitForRequests(std::size_t count, Milliseconds limit = DefaultWaitLimit) const;
    void ClearRequests();

    // A loopback port with nothing listening on it: connecting is refused.
    static int ClosedPort();
    static std::string ClosedUrl(std::string_view pathAndQuery = "/");

private:
    struct State;
    std::shared_ptr<State> _state;
    int _port = -1;
};

}  // namespace Fakes
