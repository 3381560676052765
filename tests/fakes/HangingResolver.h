#pragma once
#include <chrono>
#include <string_view>

namespace Fakes {

// A host name lookup that hangs, as behind a resolver that never answers. Linked into a test
// program (or preloaded into the game), it takes the place of the C library's getaddrinfo: names
// ending in ".hang.invalid" block until ReleaseAll or HoldSeconds, then fail; every other name
// goes to the system's resolver. With TRAVOR_HANG_RESOLVER_MARK set, each blocked lookup appends
// its name to that file, so a test watching another process knows a lookup is hanging.
class HangingResolver {
public:
    static constexpr std::string_view Suffix = ".hang.invalid";
    static constexpr int HoldSeconds = 30;

    static bool Hangs(std::string_view host);
    // Lookups blocked now.
    static int Waiting();
    // Waits (bounded) until at least `count` lookups are blocked.
    static bool WaitUntilWaiting(int count, std::chrono::milliseconds limit);
    // Blocked lookups fail now.
    static void ReleaseAll();
    // What getaddrinfo does for a hanging name: blocks, then answers EAI_AGAIN.
    static int Hold(const char* host);
};

}  // namespace Fakes
