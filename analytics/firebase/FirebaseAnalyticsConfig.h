#pragma once
#include "analytics/providers/AnalyticsConfigTemplate.h"

namespace Zarvex::Analytics {

// The Firebase provider's config ("Firebase" in the analytics configuration); no fields of its
// own.
class FirebaseAnalyticsConfig : public AnalyticsConfigTemplate {
public:
    static constexpr const char* CONFIG_TYPE = "FirebaseAnalyticsConfig";

    FirebaseAnalyticsConfig() { name = "Firebase"; }
};

}  // namespace Zarvex::Analytics
