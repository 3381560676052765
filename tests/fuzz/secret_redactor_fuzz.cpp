#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "playerdata/backend/SecretRedactor.h"

// Replies of any size and shape are redacted before a log line quotes them: linear, and what
// a log line gets stays short.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1024 * 1024) return 0;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    using Zarvex::Api::SecretRedactor;
    std::string redacted = SecretRedactor::Redact(text);
    // Each redaction replaces a value (at least one byte, or an empty form value) by 10 or 12 bytes.
    if (redacted.size() > 13 * text.size() + 16) __builtin_trap();
    std::string logged = SecretRedactor::ForLog(text);
    if (logged.size() > 13 * SecretRedactor::MaxLoggedBytes + 64) __builtin_trap();
    if (text.size() <= SecretRedactor::MaxLoggedBytes && logged != redacted) __builtin_trap();
    return 0;
}
