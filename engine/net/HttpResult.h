#pragma once

namespace Engine {

// Outcome of a request. ProtocolError is a reply with an HTTP status of 400 or
// more (its body is still readable); ConnectionError covers every transport
// failure, an expired time-out and an unusable URL included; DataProcessingError
// is a reply the client could not take in (too large, bad content encoding).
enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError, Aborted };

// The value's name as written above ("Success", "ConnectionError", ...), for log lines.
const char* ToString(HttpResult result);

}  // namespace Engine
