#pragma once
#include "engine/core/Component.h"

namespace Platform {

// The GameAnalytics SDK's special-events component, beside its engine component.
class GameAnalyticsSpecialEvents : public Engine::Component {};

}  // namespace Platform
