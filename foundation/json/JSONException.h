#pragma once
#include <stdexcept>
#include <string>

namespace Zarvex::Json {

// A failure of the reader or of a misuse of the model; the message is the exact text callers match.
class JSONException : public std::runtime_error {
public:
    explicit JSONException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Zarvex::Json
