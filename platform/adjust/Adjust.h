#pragma once
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/adjust/AdjustAdRevenue.h"
#include "platform/adjust/AdjustConfig.h"
#include "platform/adjust/AdjustEvent.h"

namespace Platform {

// The Adjust SDK, simulated on the desktop: start with a configuration (which may be scripted
// to fail), the enabled state (reported a scripted time after the start, on the engine's
// clock, or never), session callback parameters, event and ad-revenue tracking. Every call is
// recorded; tracking records the calling thread too. Safe from any thread (ad revenue is
// tracked from the mediation SDK's thread).
class Adjust {
public:
    struct Settings {
        // Set: start throws an error with this message and the SDK stays stopped.
        std::optional<std::string> startFailure;
        // From a successful start to the enabled state; 0: at once; -1: never.
        int enabledAfterMs = 0;
    };
    struct TrackedEvent {
        AdjustEvent event;
        // The session callback parameters at the time of tracking, which the SDK adds to it.
        std::vector<std::pair<std::string, std::string>> sessionParameters;
        std::thread::id thread;
    };
    struct TrackedAdRevenue {
        AdjustAdRevenue adRevenue;
        std::thread::id thread;
    };

    // A fresh SDK with these knobs: stopped, not enabled, nothing recorded.
    static void Configure(Settings settings);

    // Throws std::runtime_error when scripted to fail; a second start is ignored.
    static void start(const AdjustConfig& config);
    static bool isEnabled();
    static void addSessionCallbackParameter(const std::string& key, const std::string& value);
    static void removeSessionCallbackParameter(const std::string& key);
    static void trackEvent(const AdjustEvent& event);
    static void trackAdRevenue(const AdjustAdRevenue& adRevenue);

    // The record.
    static bool IsStarted();
    static int StartCount();
    static std::optional<AdjustConfig> StartedConfig();
    static std::vector<std::pair<std::string, std::string>> SessionCallbackParameters();
    static std::vector<TrackedEvent> TrackedEvents();
    static std::vector<TrackedAdRevenue> TrackedAdRevenues();
};

}  // namespace Platform
