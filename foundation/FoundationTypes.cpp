/*
 * Fills a type registry with the foundation's types, group by group: the service contract and its
 * manager, logging, the tagged console, the JSON model and utilities. It has to run before the
 * first scene is built, since that step loads settings assets and adds the service manager
 * component. RegisterFoundationExecutorTypes also depends on it and looks for IService to tell
 * whether it has run.
 */
#include "foundation/FoundationTypes.h"

#include "foundation/event/ComponentListenerRef.h"
#include "foundation/json/SerializableJSONNode.h"
#include "foundation/logging/LogEmitterSettings.h"
#include "foundation/logging/LogSeverity.h"
#include "foundation/logging/LogSeverityWithEmitterLevel.h"
#include "foundation/logging/ProdLogSeverityWithEmitterLevel.h"
#include "foundation/logging/ZarLogger.h"
#include "foundation/logging/ZarLoggerSettings.h"
#include "foundation/pooling/AObjectPool.h"
#include "foundation/pooling/APoolableComponent.h"
#include "foundation/services/IService.h"
#include "foundation/services/IServiceAsync.h"
#include "foundation/services/IServiceAwaited.h"
#include "foundation/services/IServiceCreateComponent.h"
#include "foundation/services/IServiceTimeoutOverride.h"
#include "foundation/services/IServiceWithDependencies.h"
#include "foundation/services/ServiceStatus.h"
#include "foundation/services/ServicesInitOrder.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerSettings.h"
#include "foundation/shell/ConsoleTagEnablerObject.h"
#include "foundation/shell/LogSource.h"
#include "foundation/tasks/RESPONSE_TYPE.h"
#include "foundation/utils/BoolValueEvent.h"

namespace Zarvex {

void RegisterFoundationTypes(Engine::TypeRegistry& registry) {
    // IService stands for the whole pass. A registry that got IService in some other way is taken
    // as complete, and none of the types below are added to it.
    if (registry.Of<Services::IService>())
        return;  // already registered: a second pass would only log duplicates
    // Service contract.
    Services::RegisterServiceStatus(registry);
    // Follows ServiceStatus, the type a service's Init answers with, and comes before the rest of
    // the contract.
    Services::IService::RegisterType(registry);
    Services::IServiceAsync::RegisterType(registry);
    Services::IServiceAwaited::RegisterType(registry);
    Services::IServiceTimeoutOverride::RegisterType(registry);
    Services::IServiceWithDependencies::RegisterType(registry);
    Services::IServiceCreateComponent::RegisterType(registry);
    // AddFirstSceneContents loads this asset type through Resources and hands the result to
    // ServicesManager, so both must be registered before that call.
    Services::ServicesManagerSettings::RegisterType(registry);
    Services::ServicesInitOrder::RegisterType(registry);
    Services::ServicesManager::RegisterType(registry);
    // Logging.
    Logging::RegisterLogSeverity(registry);
    Logging::RegisterLogSeverityWithEmitterLevel(registry);
    Logging::RegisterProdLogSeverityWithEmitterLevel(registry);
    Logging::LogEmitterSettings::RegisterType(registry);
    // The first scene's set-up asks ZarLogger for its settings before anything else, and they load
    // as an asset, so this type is needed just as early.
    Logging::ZarLoggerSettings::RegisterType(registry);
    Logging::ZarLogger::RegisterType(registry);
    // Tagged console.
    Shell::RegisterLogSource(registry);
    Shell::ConsoleTagEnablerObject::RegisterType(registry);
    // JSON model.
    Json::SerializableJSONNode::RegisterType(registry);
    // Utilities.
    Services::DevTools::Event::ComponentListenerRef::RegisterType(registry);
    Pooling::AObjectPool::RegisterType(registry);
    Pooling::APoolableComponent::RegisterType(registry);
    Utils::BoolValueEvent::RegisterType(registry);
    // A new foundation type can go in any group as long as it stays below the guard and after the
    // types it builds on.
    Tasks::RegisterRESPONSE_TYPE(registry);
}

}  // namespace Zarvex
