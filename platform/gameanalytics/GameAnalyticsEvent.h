#pragma once
#include <string>

namespace Platform {

// One event the GameAnalytics SDK accepted for submission.
struct GameAnalyticsEvent {
    enum class Kind { Design, Business };

    Kind kind = Kind::Design;
    // Design events.
    std::string eventId;
    float value = 0;
    // Business events (Google Play).
    std::string currency;
    int amount = 0;
    std::string itemType;
    std::string itemId;
    std::string cartType;
};

}  // namespace Platform
