#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"
#include "engine/net/HttpRequest.h"
#include "foundation/logging/ILogEmitter.h"
#include "foundation/logging/ZarLogger.h"
#include "playerdata/backend/DictionaryProvider.h"
#include "playerdata/backend/TextDictionary.h"

namespace Zarvex::Api {

// The mechanism every web client of the app shares: one time-out for all its requests, a list
// of its pending requests that can be aborted as a whole, pools of body and header
// dictionaries. It never interprets a reply: callers read the finished request.
//
// A body or header dictionary handed to a send belongs to the client from then on and goes
// back to its pool. A returned request stays in the pending list until DisposeRequest or
// CancelPendingRequests.
class AbstractApiClient : public Logging::ILogEmitter {
public:
    using WebRequest = std::shared_ptr<Engine::HttpRequest>;
    using Dictionary = std::unique_ptr<TextDictionary>;

    static constexpr int DEFAULT_CAPACITY = 16;
    static constexpr int DEFAULT_TIMEOUT = 30;

    virtual ~AbstractApiClient();
    AbstractApiClient(const AbstractApiClient&) = delete;
    AbstractApiClient& operator=(const AbstractApiClient&) = delete;

    // Seconds, applied to every request of this client.
    int Timeout = DEFAULT_TIMEOUT;

    // Aborts every pending request, finished or not, and empties the list.
    void CancelPendingRequests();
    std::size_t PendingCount() const;

    // The client's type name ("BasicApiClient", "ZarLoginAPIClient", ...).
    const std::string& Name() const;
    std::string LogEmitterId() const override { return Name(); }
    // The logger service once the registry reports it started; none before (lines are dropped).
    Logging::ZarLogger* Logger();

protected:
    AbstractApiClient();

    Engine::Task<WebRequest> SendGetRequest(std::string uri);
    Engine::Task<WebRequest> SendPostRequest(std::string uri, Dictionary body, Dictionary headers);
    Engine::Task<WebRequest> SendPostRequest(std::string uri, std::string_view jsonBody, Dictionary headers);
    Engine::Task<WebRequest> SendPostRawRequest(std::string uri, std::string bytes, Dictionary headers,
                                                std::string contentType);

    Dictionary GetRequestBody() { return _requestBodyCache.GetDictionary(); }
    Dictionary GetRequestHeader() { return _requestHeaderCache.GetDictionary(); }
    void DisposeRequest(const WebRequest& request);
    // True once the request is no longer in the pending list.
    bool IsDisposed(const WebRequest& request) const;

    void ReturnRequestBody(Dictionary body) { _requestBodyCache.ReturnDictionary(std::move(body)); }
    void ReturnRequestHeader(Dictionary headers) { _requestHeaderCache.ReturnDictionary(std::move(headers)); }

    // Expires with the client: coroutines check it after each wait before touching the client.
    std::weak_ptr<void> Life() const { return _life; }

private:
    Engine::Task<WebRequest> Send(WebRequest request);

    mutable std::mutex _requestsLock;
    std::vector<WebRequest> _requests;
    DictionaryProvider _requestBodyCache{DEFAULT_CAPACITY};
    DictionaryProvider _requestHeaderCache{DEFAULT_CAPACITY};
    mutable std::string _name;
    Logging::ZarLogger* _logger = nullptr;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Zarvex::Api
