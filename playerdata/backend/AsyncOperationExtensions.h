#pragma once
#include <memory>

#include "engine/net/HttpRequest.h"
#include "playerdata/backend/WebRequestAwaiter.h"

namespace Zarvex::Api {

struct AsyncOperationExtensions {
    // A sent request as something a coroutine awaits: `co_await GetAwaiter(request)`.
    static WebRequestAwaiter GetAwaiter(std::shared_ptr<Engine::HttpRequest> operation) {
        return WebRequestAwaiter(std::move(operation));
    }
};

}  // namespace Zarvex::Api
