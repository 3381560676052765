#pragma once
#include <string>
#include <string_view>

namespace Zarvex::Api {

// Log lines may quote raw replies; credential values in them ("token", "signature", "salt",
// "password" as JSON members or form fields) are replaced by "<redacted>".
class SecretRedactor {
public:
    static std::string Redact(std::string_view text);
};

}  // namespace Zarvex::Api
