#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Zarvex::Services {

// Class-wide events of the registry. Handlers are keyed by a caller-chosen name, so one
// handler is held at most once. Main thread only.
class ServicesManagerEvents {
public:
    using Handler = std::function<void()>;

    // Run at once (and not kept) when a live registry has already instantiated / initialised.
    static void AddOnServicesInstantiated(const std::string& key, Handler handler);
    static void RemoveOnServicesInstantiated(const std::string& key);
    static void AddOnServicesInitialized(const std::string& key, Handler handler);
    static void RemoveOnServicesInitialized(const std::string& key);
    static void AddOnServicesReset(const std::string& key, Handler handler);
    static void RemoveOnServicesReset(const std::string& key);
    static void AddOnForceNewSession(const std::string& key, Handler handler);
    static void RemoveOnForceNewSession(const std::string& key);

    // Raising runs the held handlers in subscription order; a handler that throws is written
    // to the exception channel and the others still run.
    static void RaiseOnServicesInstantiated();
    static void RaiseOnServicesInitialized();
    static void RaiseOnServicesReset();
    static void RaiseOnForceNewSession();

    // Drops every handler (tests).
    static void Clear();

    struct Entry {
        std::string key;
        Handler handler;
    };
};

}  // namespace Zarvex::Services
