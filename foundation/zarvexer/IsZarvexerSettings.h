#pragma once

namespace Zarvex::IsZarvexer {

// The staff check's settings asset.
class IsZarvexerSettings {
public:
    static constexpr const char* PATH_IN_RESOURCES = "IsZarvexer/IsZarvexerSettings";

    bool EnforceAndroid = false;
};

}  // namespace Zarvex::IsZarvexer
