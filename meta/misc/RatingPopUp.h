#pragma once
#include <string>

#include "engine/core/Task.h"
#include "meta/misc/AndroidPopUpOptions.h"
#include "meta/misc/MESSAGE_STATE.h"

namespace Zarvex {

// The rate-us prompt: asked at most once per run of the app, and never again once the player
// rated or declined (stored under "alreadyRatedApp"). Each ask of a run reports the rating popup
// to analytics; the answer is the native dialog's. Main thread only.
class RatingPopUp {
public:
    static constexpr const char* AlreadyRatedKey = "alreadyRatedApp";

    static Engine::Task<MESSAGE_STATE> ShowRatePopUp(std::string location, AndroidPopUpOptions options);
    static bool HasAlreadyRated();
    // Asked during this run.
    static bool AlreadyShownThisSession() { return _alreadyShownThisSession; }

    // Makes the prompt the game flow's (its port's provider).
    static void Install();

private:
    static inline bool _alreadyShownThisSession = false;
};

}  // namespace Zarvex
