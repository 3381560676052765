#pragma once
#include <coroutine>
#include <memory>

#include "engine/net/HttpRequest.h"

namespace Zarvex::Api {

// Lets a coroutine wait for a sent request; it resumes on the main thread, where the engine
// delivers completions, and answers the request.
class WebRequestAwaiter {
public:
    explicit WebRequestAwaiter(std::shared_ptr<Engine::HttpRequest> request) : _request(std::move(request)) {}

    bool IsCompleted() const { return !_request || _request->IsDone(); }
    void OnCompleted(std::coroutine_handle<> continuation) {
        _request->OnCompleted([continuation](Engine::HttpRequest&) { continuation.resume(); });
    }
    std::shared_ptr<Engine::HttpRequest> GetResult() const { return _request; }

    bool await_ready() const { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> continuation) { OnCompleted(continuation); }
    std::shared_ptr<Engine::HttpRequest> await_resume() const { return GetResult(); }

private:
    std::shared_ptr<Engine::HttpRequest> _request;
};

}  // namespace Zarvex::Api
