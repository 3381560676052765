/*
 * Takes one HTTP request from setup to its completion handlers. Send checks the URL, copies the
 * settings into an HttpTransfer and hands that to the shared transfer loop. Finished transfers,
 * early failures and aborts all end in Complete, which takes effect once per request. Early
 * failures and aborts get there through the main thread's queue, so Send and Abort don't complete
 * the request themselves. Settings changed after Send don't reach the transfer, which works on its
 * own copies.
 */
#include "engine/net/HttpRequest.h"

#include <curl/curl.h>

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/Guarded.h"
#include "engine/core/MainThread.h"
#include "engine/net/HttpTransfer.h"
#include "engine/net/HttpTransferLoop.h"

namespace Engine {
namespace {
// Requests sent and not completed, for AbortAll. Main thread only; never destroyed, so a
// request completed during the exit still finds it.
std::vector<std::weak_ptr<HttpRequest>>& InFlight() {
    static auto* requests = new std::vector<std::weak_ptr<HttpRequest>>();
    return *requests;
}

// Also clears out entries whose request no longer exists.
void Forget(const HttpRequest* request) {
    std::erase_if(InFlight(), [request](const std::weak_ptr<HttpRequest>& entry) {
        auto held = entry.lock();
        return !held || held.get() == request;
    });
}

// Log lines and error texts name the address without its query, which may carry credentials.
std::string WithoutQuery(const std::string& url) {
    // With neither character present, the search gives npos and the whole text is kept; "/a?k=v"
    // becomes "/a".
    return url.substr(0, url.find_first_of("?#"));
}

bool IsTokenChar(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return c != 0 && std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Empty when the URL is an absolute http or https address curl can use; else why not.
std::string CheckUrl(const std::string& url) {
    CURLU* handle = curl_url();
    if (!handle) return "Could not parse the URL";
    std::string problem;
    // With flags 0 curl doesn't guess a missing scheme and rejects schemes it doesn't support. The
    // check below then narrows the ones it does support to http and https.
    CURLUcode code = curl_url_set(handle, CURLUPART_URL, url.c_str(), 0);
    if (code != CURLUE_OK) {
        problem = std::string("Invalid URL: ") + curl_url_strerror(code);
    } else {
        char* scheme = nullptr;
        curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0);
        std::string s = scheme ? scheme : "";
        curl_free(scheme);
        if (s != "http" && s != "https")
            problem = "Unsupported URL scheme '" + s + "': only http and https are allowed";
    }
    curl_url_cleanup(handle);
    return problem;
}
}  // namespace

std::shared_ptr<HttpRequest> HttpRequest::Create(HttpMethod method, std::string url) {
    return std::shared_ptr<HttpRequest>(new HttpRequest(method, std::move(url)));
}

bool HttpRequest::SetHeader(std::string_view name, std::string_view value) {
    bool nameOk = !name.empty();
    for (unsigned char c : name) nameOk = nameOk && IsTokenChar(c);
    // The explicit length 3 makes the NUL part of the set. A line break in a value would end the
    // header field early on the wire.
    bool valueOk = value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
    if (!nameOk || !valueOk) {
        Debug::LogError("HttpRequest: refused header '" + std::string(nameOk ? name : "(invalid name)") +
                        "' for " + WithoutQuery(_url) + ": names must be HTTP tokens and values one line");
        return false;
    }
    _headers.Set(name, value);
    return true;
}

void HttpRequest::SetBody(std::string data, std::string contentType) {
    // The body set last wins: this drops an earlier multipart form, just as SetMultipartBody
    // clears the plain body.
    _isMultipart = false;
    _multipart = MultipartForm();
    _body = std::move(data);
    _contentType = std::move(contentType);
}

void HttpRequest::SetFormBody(const HttpForm& form) {
    // An empty form leaves the content type empty as well, as there is no body to describe.
    SetBody(form.Encode(), form.Empty() ? std::string() : std::string(HttpForm::ContentType));
}

void HttpRequest::SetMultipartBody(MultipartForm form) {
    _body.clear();
    _contentType.clear();
    _multipart = std::move(form);
    _isMultipart = true;
}

void HttpRequest::SetTimeout(int seconds) {
    _timeoutSeconds = seconds < 0 ? 0 : seconds;
}

void HttpRequest::Send(CompletedHandler onCompleted) {
    if (_sent) {
        Debug::LogError("HttpRequest: " + WithoutQuery(_url) + " was already sent; a request is sent once");
        return;
    }
    _sent = true;
    // Stored before the checks below, so the handler also hears about an early failure.
    if (onCompleted) _handlers.push_back(std::move(onCompleted));
    // Abort before Send only sets this flag; the request then completes here without reaching the
    // network.
    if (_abortRequested) {
        PostCompletion(HttpResult::Aborted, "Request aborted");
        return;
    }

    // The frame loop's shutdown aborts what is still in flight; installed with the first request.
    [[maybe_unused]] static const bool abortAtShutdown = [] {
        EngineLoop::AddWorkInFlightEnder(&HttpRequest::AbortAll);
        return true;
    }();
    HttpTransferLoop& loop = HttpTransferLoop::Shared();  // also sets curl up before the URL check
    std::string problem = CheckUrl(_url);
    if (!problem.empty()) {
        Debug::LogError("HttpRequest: cannot send to '" + WithoutQuery(_url) + "': " + problem);
        PostCompletion(HttpResult::ConnectionError, problem);
        return;
    }
    if (_method == HttpMethod::Get && (!_body.empty() || _isMultipart)) {
        Debug::LogWarning("HttpRequest: the body of GET " + WithoutQuery(_url) + " is not sent");
    }

    auto transfer = std::make_unique<HttpTransfer>();
    transfer->Method = _method;
    transfer->Url = _url;
    transfer->Headers = _headers;
    transfer->Body = _body;
    transfer->ContentType = _contentType;
    transfer->IsMultipart = _isMultipart;
    transfer->Multipart = _multipart;
    transfer->TimeoutSeconds = _timeoutSeconds;
    transfer->FollowRedirects = _followRedirects;
    transfer->MaxResponseBytes = _maxResponseBytes;
    // One flag shared by the request and its transfer, through which Abort signals the transfer.
    _abortFlag = std::make_shared<std::atomic<bool>>(false);
    transfer->AbortFlag = _abortFlag;
    // The captured pointer keeps the request alive until the transfer lets go of this callback, so
    // the caller may drop its own. InFlight holds only a weak reference.
    transfer->OnFinished = [self = shared_from_this()](HttpTransfer::Outcome outcome) {
        self->Complete(outcome.Result, std::move(outcome.Error), std::move(outcome.Response));
    };
    // Registered before the start, so that Forget finds the entry when the request completes.
    InFlight().push_back(weak_from_this());
    loop.Start(std::move(transfer));
}

int HttpRequest::AbortAll() {
    // Strong references are gathered first, so the list isn't being walked while Abort runs.
    // Requests already aborted are skipped and not counted.
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (const auto& entry : InFlight())
        if (auto request = entry.lock(); request && !request->_done && !request->_abortRequested)
            requests.push_back(std::move(request));
    for (auto& request : requests) request->Abort();
    return static_cast<int>(requests.size());
}

int HttpRequest::InFlightCount() {
    int count = 0;
    for (const auto& entry : InFlight())
        if (auto request = entry.lock(); request && !request->_done) ++count;
    return count;
}

void HttpRequest::OnCompleted(CompletedHandler handler) {
    if (!handler) return;
    // A handler added after completion runs right here, inside this call.
    if (_done) {
        handler(*this);
        return;
    }
    _handlers.push_back(std::move(handler));
}

void HttpRequest::Abort() {
    if (_done || _abortRequested) return;
    _abortRequested = true;
    if (!_sent) return;  // Send completes it as aborted
    // There is no flag when Send refused the URL, as no transfer was made; the posted completion
    // is then enough.
    if (_abortFlag) {
        // Set before the wake-up, so the loop can find the flag raised once it wakes.
        _abortFlag->store(true);
        HttpTransferLoop::Shared().Wake();
    }
    // Completes through the queue without waiting for the HTTP thread; whichever
    // completion arrives first reports Aborted, the other is ignored.
    PostCompletion(HttpResult::Aborted, "Request aborted");
}

void HttpRequest::PostCompletion(HttpResult result, std::string error) {
    // Holding self keeps the request alive while the call waits in the queue. The lambda is
    // mutable so that the error text can be moved out of it.
    PostToMainThread([self = shared_from_this(), result, error = std::move(error)]() mutable {
        self->Complete(result, std::move(error), HttpResponse());
    });
}

void HttpRequest::Complete(HttpResult result, std::string error, HttpResponse response) {
    // An aborted request can be completed twice, by the posted abort and by its transfer; the
    // second is ignored here.
    if (_done) return;
    // A transfer that finished before the abort reached it still counts as aborted, and its
    // response is discarded.
    if (_abortRequested && result != HttpResult::Aborted) {
        result = HttpResult::Aborted;
        error = "Request aborted";
        response = HttpResponse();
    }
    // Set before the handlers run, so inside one of them Abort does nothing and OnCompleted calls
    // its new handler at once.
    _done = true;
    Forget(this);
    _result = result;
    _error = std::move(error);
    _response = std::move(response);
    // Moving the handlers into a local list also frees what they captured when this returns,
    // including any reference back to the request that would keep it alive.
    std::vector<CompletedHandler> handlers = std::move(_handlers);
    _handlers.clear();
    for (auto& handler : handlers) {
        GuardedCall([&] { handler(*this); },
                    [&] { return "HttpRequest: a completion handler of " + WithoutQuery(_url) + " threw"; });
    }
}

}  // namespace Engine
