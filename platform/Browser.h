#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Opens an address in the desktop's browser. Only https: addresses are opened, and the
// opener program gets the address as one argument of its own (never through a shell).
class Browser {
public:
    static constexpr const char* OpenerProgram = "xdg-open";
    // Starts a program from its argument vector; true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // False (with an error line) for an address that is refused or an opener that did not start.
    static bool OpenURL(std::string_view url);
    static bool IsAllowed(std::string_view url);
    // Tests record instead of starting programs; null restores the real launcher.
    static void SetLauncher(Launcher launcher);
};

}  // namespace Platform
