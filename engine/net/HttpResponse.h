#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpHeaders.h"

namespace Engine {

// What the server sent back: status line, header fields and body. A request
// that never reached a reply has status 0 and nothing else.
class HttpResponse {
public:
    HttpResponse() = default;
    HttpResponse(long statusCode, std::string reasonPhrase, HttpHeaders headers, std::string body)
        : _statusCode(statusCode),
          _reasonPhrase(std::move(reasonPhrase)),
          _headers(std::move(headers)),
          _body(std::move(body)) {}

    long StatusCode() const { return _statusCode; }
    // The status line's phrase ("Not Found"); empty when the server sent none (HTTP/2).
    const std::string& ReasonPhrase() const { return _reasonPhrase; }
    const HttpHeaders& Headers() const { return _headers; }
    std::optional<std::string> GetHeader(std::string_view name) const { return _headers.Get(name); }
    // The body's bytes as received; for a text reply, its (UTF-8) text.
    const std::string& Body() const { return _body; }

private:
    long _statusCode = 0;
    std::string _reasonPhrase;
    HttpHeaders _headers;
    std::string _body;
};

}  // namespace Engine
