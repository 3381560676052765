/*
 * Carries one HTTP exchange from settings to outcome through a curl easy handle. Prepare turns the
 * public fields into curl options; while curl runs the handle, OnHeader and OnBody collect the
 * reply in members; Classify turns curl's result code and those members into an Outcome, and
 * Finish posts it to the main thread. curl holds pointers to this object, its body text and its
 * error buffer, so the object must stay at one address, settings unchanged, until the handle is
 * released.
 */
#include "engine/net/HttpTransfer.h"

#include "engine/core/MainThread.h"
#include "engine/core/TextReading.h"

namespace Engine {
namespace {
// A header line's parts without the blanks around them and the line's end.
std::string Trim(std::string_view text) {
    return std::string(TextReading::Trim(text, " \t\r\n"));
}
}  // namespace

// The easy handle goes first because it still refers to the MIME parts and the header list. By
// then it must be out of any multi handle. Members left null by a Prepare that failed early are
// skipped.
HttpTransfer::~HttpTransfer() {
    if (_easy) curl_easy_cleanup(_easy);
    if (_mime) curl_mime_free(_mime);
    if (_headerList) curl_slist_free_all(_headerList);
}

bool HttpTransfer::Prepare(std::string& error) {
    _easy = curl_easy_init();
    if (!_easy) {
        error = "Could not create an HTTP transfer";
        return false;
    }
    CURL* e = _easy;
    curl_easy_setopt(e, CURLOPT_URL, Url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, this);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Removing a transfer whose host name lookup still runs does not wait for that lookup (up
    // to the resolver's time-out): the lookup thread is left to end and clean up by itself.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, _errorBuffer);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, FollowRedirects ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    if (TimeoutSeconds > 0)
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(TimeoutSeconds) * 1000L);
    // curl refuses a reply whose declared length is over the limit before reading its body; OnBody
    // counts the bytes of replies that declare none. Zero or less sets no limit.
    if (MaxResponseBytes > 0)
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxResponseBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    // No cookie engine is switched on, so nothing received is ever sent back.

    bool hasBody = !IsMultipart && !Body.empty();
    switch (Method) {
        case HttpMethod::Get:
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
            break;
        case HttpMethod::Post:
            break;
        case HttpMethod::Put:
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpMethod::Delete:
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
    }
    // POST and PUT take the body path even when Body is empty, which sends a body of length zero,
    // whereas a DELETE with neither body nor form skips it. GET drops whatever body was set.
    bool sendsBody = Method != HttpMethod::Get && (Method != HttpMethod::Delete || hasBody || IsMultipart);
    if (sendsBody && IsMultipart) {
        _mime = curl_mime_init(e);
        for (const auto& part : Multipart.Parts()) {
            curl_mimepart* p = curl_mime_addpart(_mime);
            curl_mime_name(p, part.Name.c_str());
            curl_mime_data(p, part.Data.data(), part.Data.size());
            if (part.IsFile()) curl_mime_filename(p, part.FileName.c_str());
            if (!part.ContentType.empty()) curl_mime_type(p, part.ContentType.c_str());
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, _mime);
    } else if (sendsBody) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Body.size()));
        // curl keeps this pointer and makes no copy, so Body has to outlive the transfer. The
        // explicit size above lets the body hold NUL bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, Body.c_str());
    }

    for (const auto& [name, value] : Headers.Entries()) {
        // "Name;" is curl's way to send a field with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        _headerList = curl_slist_append(_headerList, line.c_str());
    }
    if (sendsBody && !IsMultipart && !Headers.Has("Content-Type")) {
        // curl would label every body as a form; send only the type we were given.
        std::string line = hasBody && !ContentType.empty() ? "Content-Type: " + ContentType : "Content-Type:";
        // A line with nothing after the colon makes curl leave out its own field, so a body
        // without a given type goes unlabelled.
        _headerList = curl_slist_append(_headerList, line.c_str());
    }
    if (!Headers.Has("Expect")) _headerList = curl_slist_append(_headerList, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, _headerList);
    return true;
}

size_t HttpTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    size_t bytes = size * count;
    // With a limit of 10 and 8 bytes held, a chunk of 2 fits exactly, while a chunk of 3 makes 11
    // and is refused whole. The flag lets Classify tell this stop from other write errors.
    if (transfer->MaxResponseBytes > 0 &&
        static_cast<std::int64_t>(transfer->_received.size() + bytes) > transfer->MaxResponseBytes) {
        transfer->_tooLarge = true;
        return 0;  // anything short of `bytes` stops the transfer
    }
    transfer->_received.append(data, bytes);
    return bytes;
}

size_t HttpTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line (after a 100 Continue or a followed redirect) starts a new reply.
        transfer->_responseHeaders.Clear();
        transfer->_received.clear();
        // "HTTP/1.1 404 Not Found" has its blanks at 8 and 12, so the phrase starts at 13. Without
        // a second blank the phrase is empty.
        size_t codeStart = line.find(' ');
        size_t reasonStart = codeStart == std::string_view::npos ? codeStart : line.find(' ', codeStart + 1);
        transfer->_reasonPhrase =
            reasonStart == std::string_view::npos ? "" : Trim(line.substr(reasonStart + 1));
        return bytes;
    }
    size_t colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        transfer->_responseHeaders.Add(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return bytes;
}

// Moves the collected reply out of the members, so it gives a full answer only once per transfer.
HttpTransfer::Outcome HttpTransfer::Classify(CURLcode code) {
    Outcome outcome;
    long status = 0;
    if (_easy) curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
    std::string detail = _errorBuffer[0] ? std::string(_errorBuffer) : std::string(curl_easy_strerror(code));

    if (code == CURLE_OK) {
        // A redirect that was not followed, such as 302, counts as Success; 404 with the phrase
        // "Not Found" gives "HTTP 404 Not Found".
        if (status >= 400) {
            outcome.Result = HttpResult::ProtocolError;
            outcome.Error =
                "HTTP " + std::to_string(status) + (_reasonPhrase.empty() ? "" : " " + _reasonPhrase);
        } else {
            outcome.Result = HttpResult::Success;
        }
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        outcome.Result = HttpResult::ConnectionError;
        outcome.Error = "Request timeout after " + std::to_string(TimeoutSeconds) + " s";
    } else if ((code == CURLE_WRITE_ERROR && _tooLarge) || code == CURLE_FILESIZE_EXCEEDED) {
        outcome.Result = HttpResult::DataProcessingError;
        outcome.Error = "Response body exceeds the limit of " + std::to_string(MaxResponseBytes) + " bytes";
    } else if (code == CURLE_BAD_CONTENT_ENCODING) {
        outcome.Result = HttpResult::DataProcessingError;
        outcome.Error = "Response body could not be decoded: " + detail;
    } else {
        outcome.Result = HttpResult::ConnectionError;
        outcome.Error = detail;
    }
    // A transport failure keeps what arrived before it (status, headers), never a partial body.
    if (code != CURLE_OK) _received.clear();
    outcome.Response =
        HttpResponse(status, std::move(_reasonPhrase), std::move(_responseHeaders), std::move(_received));
    return outcome;
}

void HttpTransfer::Finish(Outcome outcome) {
    // Emptying OnFinished first makes a second call return without posting.
    FinishedHandler handler = std::exchange(OnFinished, nullptr);
    if (!handler) return;
    PostToMainThread([handler = std::move(handler), outcome = std::move(outcome)]() mutable {
        handler(std::move(outcome));
    });
}

}  // namespace Engine
