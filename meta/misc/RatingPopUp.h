#pragma once
#include <string>

#include "engine/core/Task.h"
#include "meta/misc/AndroidPopUpOptions.h"
#include "meta/misc/MESSAGE_STATE.h"

namespace Zarvex {

// The rate-us prompt: asked at most once per run of the app, and never again once the player
// rated or declined (stored under "alreadyRatedApp"). This build has no native dialog, so an
// asked prompt shows nothing and answers NOT_SHOWN. Main thread only.
class RatingPopUp {
public:
    static constexpr const char* AlreadyRatedKey = "alreadyRatedApp";

    static Engine::Task<MESSAGE_STATE> ShowRatePopUp(std::string location, AndroidPopUpOptions options);
    static bool HasAlreadyRated();
    // Asked during this run.
    static bool AlreadyShownThisSession() { return _alreadyShownThisSession; }
    // The location and texts of the last prompt asked in this run.
    static const std::string& LastLocation() { return _lastLocation; }
    static const AndroidPopUpOptions& LastOptions() { return _lastOptions; }

    // Makes the prompt the game flow's (its port's provider).
    static void Install();

private:
    static inline bool _alreadyShownThisSession = false;
    static inline std::string _lastLocation;
    static inline AndroidPopUpOptions _lastOptions;
};

}  // namespace Zarvex
