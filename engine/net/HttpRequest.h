#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpForm.h"
#include "engine/net/HttpHeaders.h"
#include "engine/net/HttpMethod.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpResult.h"
#include "engine/net/MultipartForm.h"

namespace Engine {

// One HTTP request: built, sent and read on the main thread. The transfer runs
// on the engine's HTTP thread over its own copy of the request; the outcome
// comes back through the main-thread queue, where the completion handlers run.
//
//     auto request = HttpRequest::Post(url);
//     request->SetFormBody({{"id", "42"}});
//     request->SetTimeout(30);
//     request->Send([](HttpRequest& done) { ... done.Result(), done.Response().Body() ... });
//
// TLS peers and host names are always verified; no cookies are stored or sent;
// redirects are followed only when asked. No outcome is thrown: an unusable URL
// completes as a ConnectionError with an error text, like any transport failure.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    using CompletedHandler = std::function<void(HttpRequest&)>;

    static constexpr std::int64_t DefaultMaxResponseBytes = 64ll * 1024 * 1024;

    static std::shared_ptr<HttpRequest> Create(HttpMethod method, std::string url);
    static std::shared_ptr<HttpRequest> Get(std::string url) {
        return Create(HttpMethod::Get, std::move(url));
    }
    static std::shared_ptr<HttpRequest> Post(std::string url) {
        return Create(HttpMethod::Post, std::move(url));
    }

    // Requests carry no cookies, so there is no store to clear; kept for callers that clear it before
    // sending.
    static void ClearCookieCache() {}

    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    HttpMethod Method() const { return _method; }
    const std::string& Url() const { return _url; }

    // Replaces a field of the same name (case ignored). A name that is not an
    // HTTP token, or a value holding CR, LF or NUL, is refused (false, logged):
    // it would let text inject fields of its own.
    bool SetHeader(std::string_view name, std::string_view value);
    const HttpHeaders& RequestHeaders() const { return _headers; }

    // Raw body (JSON text, bytes). An empty content type sends no Content-Type
    // unless a header sets one. Empty data sends no body.
    void SetBody(std::string data, std::string contentType);
    // Form body in the form's order; an empty form sends no body and no content type.
    void SetFormBody(const HttpForm& form);
    void SetMultipartBody(MultipartForm form);

    // Whole-request time-out in seconds; 0 waits for ever.
    int Timeout() const { return _timeoutSeconds; }
    void SetTimeout(int seconds);
    void SetFollowRedirects(bool follow) { _followRedirects = follow; }
    // A larger reply ends as a DataProcessingError.
    void SetMaxResponseBytes(std::int64_t bytes) { _maxResponseBytes = bytes; }

    // Starts the transfer. The handler (and any added with OnCompleted) runs
    // once, on the main thread, from the main-thread queue. A request is sent once.
    void Send(CompletedHandler onCompleted = {});
    // Adds a completion handler; on a finished request it runs at once.
    void OnCompleted(CompletedHandler handler);
    // Ends the transfer; the completion, still delivered through the queue,
    // reports Aborted. Aborting a finished request changes nothing.
    void Abort();
    // Aborts every request sent and not yet completed; returns how many. Their completions
    // (Aborted) are queued like any other, so draining the main-thread queue ends their waits.
    static int AbortAll();
    // Requests sent and not yet completed.
    static int InFlightCount();

    bool IsSent() const { return _sent; }
    bool IsDone() const { return _done; }
    HttpResult Result() const { return _result; }
    const std::string& Error() const { return _error; }
    const HttpResponse& Response() const { return _response; }

private:
    HttpRequest(HttpMethod method, std::string url) : _method(method), _url(std::move(url)) {}

    void PostCompletion(HttpResult result, std::string error);
    void Complete(HttpResult result, std::string error, HttpResponse response);

    HttpMethod _method;
    std::string _url;
    HttpHeaders _headers;
    std::string _body;
    std::string _contentType;
    MultipartForm _multipart;
    bool _isMultipart = false;
    int _timeoutSeconds = 0;
    bool _followRedirects = false;
    std::int64_t _maxResponseBytes = DefaultMaxResponseBytes;

    bool _sent = false;
    bool _done = false;
    bool _abortRequested = false;
    // Shared with the transfer: the one piece of state both threads see.
    std::shared_ptr<std::atomic<bool>> _abortFlag;
    std::vector<CompletedHandler> _handlers;

    HttpResult _result = HttpResult::InProgress;
    std::string _error;
    HttpResponse _response;
};

}  // namespace Engine
