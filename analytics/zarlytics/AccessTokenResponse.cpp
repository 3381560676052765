/*
 * Turns the token endpoint's JSON text into an optional record, so the caller can tell a broken
 * reply from one that merely lacks the token.
 */
#include <nlohmann/json.hpp>

#include "analytics/zarlytics/AccessTokenResponse.h"

#include "engine/reflection/OrderedJson.h"

namespace Zarvex::Zarlytics {

std::optional<AccessTokenResponse> AccessTokenResponse::Parse(std::string_view text) {
    // With exceptions switched off, a syntax error gives a discarded value, tested below.
    auto json = Engine::OrderedJson::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    AccessTokenResponse response;
    if (auto it = json.find("access_token"); it != json.end() && it->is_string())
        response.access_token = it->get<std::string>();
    return response;
}

}  // namespace Zarvex::Zarlytics
