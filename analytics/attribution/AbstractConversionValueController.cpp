/*
 * Ties a conversion value controller to its manager, storing the pointer before SubInit runs so
 * that the subclass can use it there.
 */
#include "analytics/attribution/AbstractConversionValueController.h"

#include "analytics/attribution/AttributionManager.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/logging/ZarLog.h"

namespace Zarvex::Attribution {

void AbstractConversionValueController::Init(AttributionManager* attributionManager) {
    // A refused null leaves any earlier manager in place.
    if (!attributionManager) {
        Logging::ZarLog::Error(AttributionManager::LOG_EMITTER_ID,
                               "Failed to init " + TypeName() + ", AttributionManager is null!");
        return;
    }
    manager = attributionManager;
    SubInit();
}

void AbstractConversionValueController::Reset() {
    // Cleared first, so SubReset already finds a null manager.
    manager = nullptr;
    SubReset();
}

void AbstractConversionValueController::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<AbstractConversionValueController>("Zarvex.Attribution.AbstractConversionValueController")
        .Abstract();
}

}  // namespace Zarvex::Attribution
