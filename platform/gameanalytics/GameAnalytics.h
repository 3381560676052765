#pragma once
#include <string>
#include <vector>

#include "platform/gameanalytics/GameAnalyticsEvent.h"

namespace Platform {

// The GameAnalytics SDK, simulated on the desktop: initialise, design and business events, and
// the event-submission switch. Events sent before initialise or while submission is off are
// dropped, as the SDK drops them; accepted events are recorded. Safe from any thread.
class GameAnalytics {
public:
    static void Initialize();
    static bool IsInitialized();
    // The switch as it stood when Initialize ran.
    static bool InitializedWithSubmission();

    static void NewDesignEvent(const std::string& eventId, float value);
    static void NewBusinessEventGooglePlay(const std::string& currency, int amount,
                                           const std::string& itemType, const std::string& itemId,
                                           const std::string& cartType);

    // On by default; may be set before Initialize.
    static void SetEnabledEventSubmission(bool enabled);
    static bool IsEventSubmissionEnabled();

    static std::vector<GameAnalyticsEvent> Sent();
    static int DroppedCount();
    // A fresh SDK: not initialised, submission on, nothing recorded.
    static void Reset();
};

}  // namespace Platform
