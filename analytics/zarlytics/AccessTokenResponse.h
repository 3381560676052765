#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Zarvex::Zarlytics {

// The token endpoint's reply as the client reads it: "access_token" only.
struct AccessTokenResponse {
    std::string access_token;

    // None when the text is not a JSON object; a missing or non-text member reads as empty.
    static std::optional<AccessTokenResponse> Parse(std::string_view text);
};

}  // namespace Zarvex::Zarlytics
