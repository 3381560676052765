#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Zarvex::Api {

// Log lines may quote raw replies; credential values in them ("token", "signature", "salt",
// "password" as JSON members or form fields) are replaced by "<redacted>". Replies come from
// outside and may be megabytes long: both passes are single linear scans.
class SecretRedactor {
public:
    // The most of a reply a log line quotes.
    static constexpr std::size_t MaxLoggedBytes = 2048;

    static std::string Redact(std::string_view text);
    // What a log line quotes of a reply: its first MaxLoggedBytes (cut on a UTF-8 character
    // boundary), redacted, with a note of the whole length when it was cut.
    static std::string ForLog(std::string_view text);
};

}  // namespace Zarvex::Api
