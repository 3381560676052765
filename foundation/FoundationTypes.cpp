#include "foundation/FoundationTypes.h"

#include "engine/reflection/TypeBuilder.h"
#include "foundation/json/SerializableJSONNode.h"
#include "foundation/logging/LogEmitterSettings.h"
#include "foundation/logging/LogSeverity.h"
#include "foundation/logging/LogSeverityWithEmitterLevel.h"
#include "foundation/logging/ProdLogSeverityWithEmitterLevel.h"
#include "foundation/logging/ZarLogger.h"
#include "foundation/logging/ZarLoggerSettings.h"
#include "foundation/reflection/OptionalValueTraits.h"
#include "foundation/services/IService.h"
#include "foundation/services/IServiceAsync.h"
#include "foundation/services/IServiceAwaited.h"
#include "foundation/services/IServiceCreateComponent.h"
#include "foundation/services/IServiceTimeoutOverride.h"
#include "foundation/services/IServiceWithDependencies.h"
#include "foundation/services/ServiceStatus.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerSettings.h"
#include "foundation/shell/ConsoleTagEnablerObject.h"
#include "foundation/shell/LogSource.h"
#include "foundation/tasks/RESPONSE_TYPE.h"
#include "foundation/pooling/AObjectPool.h"
#include "foundation/pooling/APoolableComponent.h"
#include "foundation/utils/BoolValueEvent.h"
#include "foundation/event/ComponentListenerRef.h"

namespace Zarvex {

using namespace Logging;
using namespace Services;
using namespace Shell;

void RegisterFoundationTypes(Engine::TypeRegistry& registry) {
    if (registry.Of<IService>()) return;  // already registered: a second pass would only log duplicates
    // Service contract.
    registry.Enum<ServiceStatus>("Zarvex.Services.ServiceStatus",
                                 {{"SUCCESS", 0}, {"FAILURE", 1}, {"IN_PROGRESS", 2}, {"NOT_STARTED", 3}, {"UNKNOWN", 4}});
    registry.Interface<IService>("Zarvex.Services.IService");
    registry.Interface<IServiceAsync>("Zarvex.Services.IServiceAsync").Implements<IService>();
    registry.Interface<IServiceAwaited>("Zarvex.Services.IServiceAwaited");
    registry.Interface<IServiceTimeoutOverride>("Zarvex.Services.IServiceTimeoutOverride");
    registry.Interface<IServiceWithDependencies>("Zarvex.Services.IServiceWithDependencies");
    registry.Interface<IServiceCreateComponent>("Zarvex.Services.IServiceCreateComponent");

    registry.Class<ServicesManagerSettings>("Zarvex.Services.ServicesManagerSettings")
        .Field("enableLogs", &ServicesManagerSettings::enableLogs)
        .Field("instantiateServicesOnAwake", &ServicesManagerSettings::instantiateServicesOnAwake)
        .Field("initializeServicesOnAwake", &ServicesManagerSettings::initializeServicesOnAwake)
        .Field("serviceInitTimeout", &ServicesManagerSettings::serviceInitTimeout)
        .Field("registeredServices", &ServicesManagerSettings::registeredServices);
    auto manager = registry.Class<ServicesManager>("Zarvex.Services.ServicesManager")
                       .Component()
                       .Field("_settings", &ServicesManager::_settings,
                              Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized);
    SetComponentFactory<ServicesManager>(manager.Type());

    // Logging.
    registry.Enum<LogSeverity>("Zarvex.Logging.LogSeverity", {{"VERBOSE", 0},
                                                              {"INFO", 1},
                                                              {"DEBUG", 2},
                                                              {"WARNING", 3},
                                                              {"ERROR", 4},
                                                              {"EXCEPTION", 5}});
    registry.Enum<LogSeverityWithEmitterLevel>("Zarvex.Logging.LogSeverityWithEmitterLevel", {{"USE_EMITTER_LEVEL", -1},
                                                                                              {"VERBOSE", 0},
                                                                                              {"INFO", 1},
                                                                                              {"DEBUG", 2},
                                                                                              {"WARNING", 3},
                                                                                              {"ERROR", 4},
                                                                                              {"EXCEPTION", 5}});
    registry.Enum<ProdLogSeverityWithEmitterLevel>("Zarvex.Logging.ProdLogSeverityWithEmitterLevel",
                                                   {{"ERROR", 4}, {"EXCEPTION", 5}});
    registry.Class<LogEmitterSettings>("Zarvex.Logging.LogEmitterSettings")
        .Field("logEmitterId", &LogEmitterSettings::logEmitterId)
        .Field("minimumLogSeverity", &LogEmitterSettings::minimumLogSeverity)
        .Field("logColor", &LogEmitterSettings::logColor);
    registry.Class<ZarLoggerSettings>("Zarvex.Logging.ZarLoggerSettings")
        .Field("enableLogs", &ZarLoggerSettings::enableLogs)
        .Field("isColorSupportEnabled", &ZarLoggerSettings::isColorSupportEnabled)
        .Field("forceBuildConfigToDebugInDev", &ZarLoggerSettings::forceBuildConfigToDebugInDev)
        .Field("developmentOverrideLevel", &ZarLoggerSettings::developmentOverrideLevel)
        .Field("useStackframe", &ZarLoggerSettings::useStackframe)
        .Field("fallbackOnTypeName", &ZarLoggerSettings::fallbackOnTypeName)
        .Field("forceBuildConfigToMasterInProd", &ZarLoggerSettings::forceBuildConfigToMasterInProd)
        .Field("productionOverrideLevel", &ZarLoggerSettings::productionOverrideLevel)
        .Field("useStacktrace", &ZarLoggerSettings::useStacktrace)
        .Field("_logEmitterSettings", &ZarLoggerSettings::_logEmitterSettings, Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized);
    registry.Class<ZarLogger>("Zarvex.Logging.ZarLogger").Implements<IService>();

    // Tagged console.
    registry.Enum<LogSource>("Zarvex.Shell.ShellLog+LogSource",
                             {{"ABTesting", 0}, {"Ads", 1}, {"Analytics", 2}, {"ChestRoom", 3}, {"CrossPromotion", 4},
                              {"GDPR", 5}, {"Notifications", 7}, {"PatternManager", 8}, {"PopupsManager", 9},
                              {"Sequence", 10}, {"Shell", 11}, {"Shop", 12}, {"Web", 13}});
    registry.Class<ConsoleTagEnablerObject::TagEnabler>("Zarvex.Shell.ConsoleTagEnablerObject+TagEnabler")
        .Field("source", &ConsoleTagEnablerObject::TagEnabler::source)
        .Field("enabled", &ConsoleTagEnablerObject::TagEnabler::enabled);
    registry.Class<ConsoleTagEnablerObject>("Zarvex.Shell.ConsoleTagEnablerObject")
        .Field("TagsEnabled", &ConsoleTagEnablerObject::TagsEnabled)
        .Field("CustomFlagKey", &ConsoleTagEnablerObject::CustomFlagKey)
        .Field("CustomTagsEnabled", &ConsoleTagEnablerObject::CustomTagsEnabled);

    // JSON model.
    Json::SerializableJSONNode::RegisterType(registry);

    // Utilities.
    Services::DevTools::Event::ComponentListenerRef::RegisterType(registry);
    Pooling::AObjectPool::RegisterType(registry);
    Pooling::APoolableComponent::RegisterType(registry);
    Utils::BoolValueEvent::RegisterType(registry);

    registry.Enum<Tasks::RESPONSE_TYPE>("Zarvex.Tasks.RESPONSE_TYPE",
                                        {{"TIMED_OUT", 0}, {"CANCELLED", 1}, {"SUCCEED", 2}});
}

}  // namespace Zarvex
