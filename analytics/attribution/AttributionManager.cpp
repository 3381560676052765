/*
 * Carries a conversion value from a controller to the platform's attribution, then stores what was
 * accepted and reports it to the analytics hub. Init gathers settings, store and hub, and goes on
 * to load the last value and start the controller only if the platform side is affected. Updates
 * run as coroutines, so a reset can fall between the request and the platform's answer.
 */
#include "analytics/attribution/AttributionManager.h"

#include <any>
#include <string>

#include "analytics/attribution/DisabledAttribution.h"
#include "engine/core/Tasks.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/ports/IAnalyticsHub.h"
#include "playerdata/ports/ServicePort.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Attribution {
namespace {

// Logs the message and yields FAILURE, so each check in Init can bail out in one statement.
Services::ServiceStatus Failed(const std::string& message) {
    Logging::ZarLog::Error(AttributionManager::LOG_EMITTER_ID, message);
    return Services::ServiceStatus::FAILURE;
}

}  // namespace

AttributionManager::AttributionManager() = default;
// The controller is shared with the settings and may outlive this object, so Reset makes it drop
// its raw manager pointer. After ResetService there is none left to reset.
AttributionManager::~AttributionManager() {
    if (_conversionValueController) _conversionValueController->Reset();
}

std::vector<Services::ServiceType> AttributionManager::GetDependencyClasses() {
    return {Services::ServiceType::Of<DataCacheNS::DataCacheLocal>()};
}

// Init runs to its end before this returns; the task only wraps the finished status.
Engine::Task<Services::ServiceStatus> AttributionManager::AsyncInit() {
    return Engine::Tasks::FromResult(Init());
}

std::shared_ptr<INativeAttribution> AttributionManager::CreateNativeAttribution() {
    return std::make_shared<DisabledAttribution>();
}

Services::ServiceStatus AttributionManager::Init() {
    auto* registry = Services::ServicesManager::Instance();
    if (!registry) return Failed("Init failed. ServicesManager is null!");
    Settings = AttributionManagerSettings::Load();
    if (!Settings) {
        Logging::ZarLog::Error(
            LOG_EMITTER_ID,
            "Could not find settings for the AttributionManager. Please run once in Editor "
            "mode to generate them in your Resources folder.");
        return Failed("Init failed. AttributionManagerSettings is null!");
    }
    _dataCacheLocal = registry->GetService<DataCacheNS::DataCacheLocal>();
    if (!_dataCacheLocal) return Failed("Init failed. DataCacheLocal is null!");
    // The hub is not among the declared dependencies, so it may not be initialized yet. Its
    // absence is logged but does not fail Init.
    _analyticsCenter =
        Ports::ServicePort::Get<Ports::IAnalyticsHub>(*registry, /*skipInitializedCheck=*/true);
    if (!_analyticsCenter)
        Logging::ZarLog::Error(LOG_EMITTER_ID,
                               "AnalyticsCenter is null! No analytics events will be sent for this session.");

    _nativeAttribution = CreateNativeAttribution();
    if (!_nativeAttribution || !_nativeAttribution->IsAffected()) return Services::ServiceStatus::SUCCESS;

    // With nothing stored the value starts at -1, so that a first request of 0 still counts as
    // higher.
    _conversionValue = _dataCacheLocal->GetInt(LAST_VALUE_KEY, -1);
    _nativeAttribution->Init();

    // Started last, since a controller may send a value at once and needs the stored value and the
    // platform side ready.
    _conversionValueController = Settings->ConversionControllerSO;
    if (!_conversionValueController)
        Logging::ZarLog::Error(LOG_EMITTER_ID,
                               "No conversion controller found. Please, add ConversionControllerSO component "
                               "to AttributionManagerSettings");
    else
        _conversionValueController->Init(this);
    return Services::ServiceStatus::SUCCESS;
}

// The store goes first, so DataCache() already returns null while the controller's SubReset runs.
void AttributionManager::ResetService() {
    _dataCacheLocal = nullptr;
    _analyticsCenter = nullptr;
    Settings = nullptr;
    if (_conversionValueController) {
        _conversionValueController->Reset();
        _conversionValueController = nullptr;
    }
}

Engine::Task<> AttributionManager::SetConversionValue(int value, CoarseConversionValue coarse) {
    co_await DirectSetConversionValue(value, coarse);
}

Engine::Task<> AttributionManager::DirectSetConversionValue(int value, CoarseConversionValue coarse) {
    // Held across the wait: a reset meanwhile must not free the platform side under it.
    std::shared_ptr<INativeAttribution> native = _nativeAttribution;
    // Only a higher value is sent: with 10 current, 10 or 7 ends here and 12 goes on.
    if (!native || !native->IsAffected() || _conversionValue >= value) co_return;
    const int accepted = co_await native->SetConversionValue(value, coarse);
    // An answer of -1 or the current value changes nothing, so it is neither stored nor reported.
    if (accepted == -1 || accepted == _conversionValue) co_return;
    _conversionValue = accepted;
    // ResetService may have cleared the store, controller and hub during the wait, so each is
    // tested again before use.
    if (_dataCacheLocal) _dataCacheLocal->SetInt(LAST_VALUE_KEY, accepted);
    const std::string version =
        _conversionValueController ? _conversionValueController->Version() : NOT_DEFINED;
    const std::string formula =
        _conversionValueController ? _conversionValueController->Formula() : NOT_DEFINED;
    if (!_analyticsCenter) co_return;
    const std::string grade = ToString(coarse);
    _analyticsCenter->SetUserProperty("conversion value", accepted);
    _analyticsCenter->SetUserProperty("coarse conversion value", grade);
    _analyticsCenter->SetUserProperty("conv value version", version);
    _analyticsCenter->SetUserProperty("conv value formula", formula);
    Ports::IAnalyticsHub::ParamDict parameters{
        {"conversion value", accepted}, {"formula", formula}, {"version", version}, {"coarse", grade}};
    _analyticsCenter->SendEvent("conversion value update", 1, &parameters);
}

void AttributionManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<AttributionManager>("Zarvex.Attribution.AttributionManager")
        .Implements<Services::IService>()
        .Implements<Services::IServiceAwaited>()
        .Implements<Services::IServiceWithDependencies>();
}

}  // namespace Zarvex::Attribution
