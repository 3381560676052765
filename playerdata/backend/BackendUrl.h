#pragma once
#include <string>
#include <string_view>

namespace Zarvex::Api {

// Checks of the addresses the backend clients send to.
class BackendUrl {
public:
    // Empty when the text is an absolute https address, or an http one to a loopback host;
    // else why not (without the address's query).
    static std::string Problem(std::string_view url);
    static bool IsLoopbackHost(std::string_view host);
};

}  // namespace Zarvex::Api
