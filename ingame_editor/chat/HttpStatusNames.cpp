/*
 * Looks a status code up in a fixed table and returns its name, or the code's digits when the
 * table has no entry.
 */
#include "ingame_editor/chat/HttpStatusNames.h"

#include <utility>

namespace Zarvex::IngameEditor::Chat {

std::string HttpStatusNames::Name(long statusCode) {
    // The codes are unique, so the order of the rows does not affect the result. 200 is the only
    // success code listed: 404 gives "NotFound", while 201 is returned as "201".
    static constexpr std::pair<long, const char*> Names[] = {
        {200, "OK"},
        {400, "BadRequest"},
        {401, "Unauthorized"},
        {402, "PaymentRequired"},
        {403, "Forbidden"},
        {404, "NotFound"},
        {405, "MethodNotAllowed"},
        {406, "NotAcceptable"},
        {407, "ProxyAuthenticationRequired"},
        {408, "RequestTimeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "LengthRequired"},
        {412, "PreconditionFailed"},
        {413, "RequestEntityTooLarge"},
        {414, "RequestUriTooLong"},
        {415, "UnsupportedMediaType"},
        {416, "RequestedRangeNotSatisfiable"},
        {417, "ExpectationFailed"},
        {426, "UpgradeRequired"},
        {500, "InternalServerError"},
        {501, "NotImplemented"},
        {502, "BadGateway"},
        {503, "ServiceUnavailable"},
        {504, "GatewayTimeout"},
        {505, "HttpVersionNotSupported"},
    };
    for (const auto& [code, name] : Names)
        if (code == statusCode) return name;
    // Reached only after the whole table has been searched, so the result is not empty for any
    // code, zero and negative ones included.
    return std::to_string(statusCode);
}

}  // namespace Zarvex::IngameEditor::Chat
