#include "playerdata/backend/SecretRedactor.h"

#include <regex>

namespace Zarvex::Api {

std::string SecretRedactor::Redact(std::string_view text) {
    // Any member whose name contains one of the words, also names such as "authToken".
    static const std::regex jsonMember(
        R"re(("[^"]*(?:token|signature|salt|password)[^"]*"\s*:\s*)("(?:[^"\\]|\\.)*"?|[^,}\]\s]+))re",
        std::regex::icase);
    static const std::regex formField(
        R"re((^|[&?\s])([A-Za-z_]*(?:token|signature|salt|password)[A-Za-z_]*=)[^&\s]*)re",
        std::regex::icase);
    std::string result = std::regex_replace(std::string(text), jsonMember, "$1\"<redacted>\"");
    return std::regex_replace(result, formField, "$1$2<redacted>");
}

}  // namespace Zarvex::Api
