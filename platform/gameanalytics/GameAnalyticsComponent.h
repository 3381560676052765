#pragma once
#include "engine/core/Component.h"

namespace Platform {

// The GameAnalytics SDK's engine component: the SDK lives on the object that holds it.
class GameAnalyticsComponent : public Engine::Component {};

}  // namespace Platform
