#pragma once
#include "playerdata/backend/AbstractApiClient.h"

namespace Zarvex::Api {

// The public web client: GET, form POST and JSON POST with the client's 30 s time-out.
// Read the finished request (Result, Response, Error), then DisposeRequest it.
class BasicApiClient : public AbstractApiClient {
public:
    BasicApiClient() { Timeout = 30; }

    Engine::Task<WebRequest> SendGetRequest(std::string uri) {
        return AbstractApiClient::SendGetRequest(std::move(uri));
    }
    // A body with entries goes as a form; none or an empty one sends no body.
    Engine::Task<WebRequest> SendPostRequest(std::string uri, Dictionary body, Dictionary headers = nullptr) {
        return AbstractApiClient::SendPostRequest(std::move(uri), std::move(body), std::move(headers));
    }
    // Empty text sends no body and no content type.
    Engine::Task<WebRequest> SendPostRequest(std::string uri, std::string_view jsonBody,
                                             Dictionary headers = nullptr) {
        return AbstractApiClient::SendPostRequest(std::move(uri), jsonBody, std::move(headers));
    }
    Dictionary GetRequestBody() { return AbstractApiClient::GetRequestBody(); }
    Dictionary GetRequestHeader() { return AbstractApiClient::GetRequestHeader(); }
    void DisposeRequest(const WebRequest& request) { AbstractApiClient::DisposeRequest(request); }
    bool IsDisposed(const WebRequest& request) const { return AbstractApiClient::IsDisposed(request); }
};

}  // namespace Zarvex::Api
