/*
 * Builds GET and POST requests and lets a coroutine wait for the finished one. Dictionary and JSON
 * bodies become bytes first and meet in SendPostRawRequest; GET and POST then share Send, which
 * lists the request, starts it and waits. One mutex guards the list and is released before a
 * request is started, awaited or aborted.
 */
#include "playerdata/backend/AbstractApiClient.h"

#include <algorithm>
#include <typeinfo>

#include "engine/net/HttpForm.h"
#include "foundation/services/ServiceType.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/backend/AsyncOperationExtensions.h"

namespace Zarvex::Api {

AbstractApiClient::AbstractApiClient() {
    _requests.reserve(DEFAULT_CAPACITY);
}

AbstractApiClient::~AbstractApiClient() {
    // Coroutines of this client see their life token expire and stop touching it.
    _life.reset();
    // The token expires first because an abort may resume a waiting coroutine, which must already
    // find the client gone.
    CancelPendingRequests();
}

// Worked out on the first call and kept. In a dotted name like "A.B.Client" the last dot is at
// index 3, so the text from index 4, "Client", is stored. A first call from this base's
// constructor would store the base name for good, as `typeid` does not yet see the derived type.
const std::string& AbstractApiClient::Name() const {
    if (_name.empty()) {
        std::string dotted = Services::ServiceType::DottedName(typeid(*this));
        std::size_t dot = dotted.rfind('.');
        _name = dot == std::string::npos ? dotted : dotted.substr(dot + 1);
    }
    return _name;
}

// Only a logger that was found is kept; after a null answer the next call asks the registry again.
Logging::ZarLogger* AbstractApiClient::Logger() {
    if (_logger) return _logger;
    auto* registry = Services::ServicesManager::Instance();
    if (!registry || !registry->IsInstantiated()) return nullptr;
    if (registry->GetServiceStatus<Logging::ZarLogger>() != Services::ServiceStatus::SUCCESS) return nullptr;
    _logger = registry->GetService<Logging::ZarLogger>();
    return _logger;
}

Engine::Task<AbstractApiClient::WebRequest> AbstractApiClient::SendGetRequest(std::string uri) {
    return Send(Engine::HttpRequest::Get(std::move(uri)));
}

Engine::Task<AbstractApiClient::WebRequest> AbstractApiClient::SendPostRequest(std::string uri,
                                                                               Dictionary body,
                                                                               Dictionary headers) {
    std::string bytes;
    // A null or empty dictionary yields no bytes, so no body is set. The empty content type passed
    // on below selects the form type.
    if (body) {
        if (!body->Empty()) {
            Engine::HttpForm form;
            for (const auto& [name, value] : body->Entries()) form.Add(name, value);
            bytes = form.Encode();
        }
        ReturnRequestBody(std::move(body));
    }
    return SendPostRawRequest(std::move(uri), std::move(bytes), std::move(headers), {});
}

Engine::Task<AbstractApiClient::WebRequest> AbstractApiClient::SendPostRequest(std::string uri,
                                                                               std::string_view jsonBody,
                                                                               Dictionary headers) {
    // The view is copied here, before any wait, so the caller's text need not outlive the call.
    return SendPostRawRequest(std::move(uri), std::string(jsonBody), std::move(headers), "application/json");
}

Engine::Task<AbstractApiClient::WebRequest> AbstractApiClient::SendPostRawRequest(std::string uri,
                                                                                  std::string bytes,
                                                                                  Dictionary headers,
                                                                                  std::string contentType) {
    WebRequest request = Engine::HttpRequest::Post(std::move(uri));
    // Without bytes the content type is dropped too, even for JSON.
    if (!bytes.empty()) {
        request->SetBody(std::move(bytes), contentType.empty() ? std::string(Engine::HttpForm::ContentType)
                                                               : std::move(contentType));
    }
    if (headers) {
        for (const auto& [name, value] : headers->Entries()) request->SetHeader(name, value);
        ReturnRequestHeader(std::move(headers));
    }
    return Send(std::move(request));
}

Engine::Task<AbstractApiClient::WebRequest> AbstractApiClient::Send(WebRequest request) {
    // Requests never carry cookies; clearing keeps the contract for a store that would.
    Engine::HttpRequest::ClearCookieCache();
    request->SetTimeout(Timeout);
    {
        // Listed before it starts, so a cancel or dispose can find it while it runs; the block
        // ends the lock before the coroutine suspends.
        std::lock_guard<std::mutex> guard(_requestsLock);
        _requests.push_back(request);
    }
    request->Send();
    // Touches nothing of the client after the wait: the client may be gone by then.
    WebRequest done = co_await AsyncOperationExtensions::GetAwaiter(request);
    co_return done;
}

void AbstractApiClient::DisposeRequest(const WebRequest& request) {
    bool found = false;
    {
        std::lock_guard<std::mutex> guard(_requestsLock);
        auto it = std::find(_requests.begin(), _requests.end(), request);
        if (it != _requests.end()) {
            _requests.erase(it);
            found = true;
        }
    }
    // Only the call that removed the entry aborts, so a second dispose, or one after a cancel,
    // does nothing.
    if (found && request) request->Abort();
}

// Also true for a request this client never listed.
bool AbstractApiClient::IsDisposed(const WebRequest& request) const {
    std::lock_guard<std::mutex> guard(_requestsLock);
    return std::find(_requests.begin(), _requests.end(), request) == _requests.end();
}

void AbstractApiClient::CancelPendingRequests() {
    std::vector<WebRequest> pending;
    {
        std::lock_guard<std::mutex> guard(_requestsLock);
        // The swap empties the list in one step, so a request sent while the aborts run lands in
        // the new list and this call leaves it alone.
        pending.swap(_requests);
        _requests.reserve(DEFAULT_CAPACITY);
    }
    // Aborted outside the lock: an abort's completion may start another send of this client.
    for (auto& request : pending) request->Abort();
}

std::size_t AbstractApiClient::PendingCount() const {
    std::lock_guard<std::mutex> guard(_requestsLock);
    return _requests.size();
}

}  // namespace Zarvex::Api
