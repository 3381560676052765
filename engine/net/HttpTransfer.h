#pragma once
#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpHeaders.h"
#include "engine/net/HttpMethod.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpResult.h"
#include "engine/net/MultipartForm.h"

namespace Engine {

// The HTTP thread's own copy of one request, with its curl handle. Built on
// the main thread, then handed over whole; from then on only the HTTP thread
// touches it, except the shared abort flag.
class HttpTransfer {
public:
    struct Outcome {
        HttpResult Result = HttpResult::InProgress;
        std::string Error;
        HttpResponse Response;
    };
    using FinishedHandler = std::function<void(Outcome)>;

    HttpMethod Method = HttpMethod::Get;
    std::string Url;
    HttpHeaders Headers;
    std::string Body;
    std::string ContentType;
    bool IsMultipart = false;
    MultipartForm Multipart;
    int TimeoutSeconds = 0;
    bool FollowRedirects = false;
    std::int64_t MaxResponseBytes = 0;
    std::shared_ptr<std::atomic<bool>> AbortFlag;
    // Runs on the main thread with the outcome.
    FinishedHandler OnFinished;

    HttpTransfer() = default;
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer();

    // Creates and configures the curl handle; false with an error text when curl refuses.
    bool Prepare(std::string& error);
    CURL* Easy() const { return _easy; }
    bool AbortRequested() const { return AbortFlag && AbortFlag->load(); }

    Outcome Classify(CURLcode code);
    // Hands the outcome to the main thread. The handler is moved, never
    // copied or destroyed here, so what it holds is released on the main thread.
    void Finish(Outcome outcome);

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);

    CURL* _easy = nullptr;
    curl_slist* _headerList = nullptr;
    curl_mime* _mime = nullptr;
    char _errorBuffer[CURL_ERROR_SIZE] = {};
    std::string _received;
    bool _tooLarge = false;
    std::string _reasonPhrase;
    HttpHeaders _responseHeaders;
};

}  // namespace Engine
