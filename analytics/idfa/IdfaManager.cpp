/*
 * Puts the platform bridge's answers together with the values saved in the local store, so an id
 * or a consent read in an earlier run can stand in when the bridge has none to give. AsyncInit
 * prepares the bridge, waits for the consent question, then reads consent and id through the
 * public getters and reports both to analytics. The getters save each usable answer as they return
 * it, so a read can also write to the store. Without a store they still work, but fall back on
 * nothing.
 */
#include "analytics/idfa/IdfaManager.h"

#include <any>

#include "analytics/AnalyticsCenter.h"
#include "analytics/idfa/IdfaAndroidBridge.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::IDFA {

// The registry makes the service once per run of the program: the run's cache starts empty.
IdfaManager::IdfaManager() : _bridge(std::make_unique<IdfaAndroidBridge>()) {
    IdfaAndroidBridge::ClearCache();
}

IdfaManager::IdfaManager(std::unique_ptr<AbstractIdfaBridge> bridge) : _bridge(std::move(bridge)) {}

std::vector<Services::ServiceType> IdfaManager::GetDependencyClasses() {
    return {Services::ServiceType::Of<DataCacheNS::DataCacheLocal>()};
}

DataCacheNS::DataCacheLocal* IdfaManager::DataCache() {
    // A failed lookup is not remembered: the next call tries again until the registry yields the
    // store. The pointer is borrowed from the registry, not owned.
    if (!_dataCacheLocal)
        if (auto* registry = Services::ServicesManager::Instance())
            _dataCacheLocal = registry->GetService<DataCacheNS::DataCacheLocal>();
    return _dataCacheLocal;
}

Engine::Task<Services::ServiceStatus> IdfaManager::AsyncInit() {
    _bridge->InitNative();
    auto* cache = DataCache();
    // Must be read before GetUserConsent runs below, since that call writes this same key and the
    // first answer would then look like an old one. The key is written for Restricted, Denied and
    // Authorized, so a player who is still undetermined gets both events again at the next start.
    const bool alreadyAnswered = cache && cache->HasDataKey(IDFA_CONSENT_ANSWERED_KEY);
    if (!alreadyAnswered) Analytics::AnalyticsCenter::SendEventInternal("idfa consent shown", 1, nullptr);
    co_await _bridge->AskUserConsent();
    const USER_CONSENT consent = GetUserConsent();
    const std::string idfa = GetIdfa();
    if (!alreadyAnswered) {
        Analytics::AnalyticsParameters parameters;
        parameters.Set("consent", ToString(consent));
        parameters.Set("idfa", idfa);
        Analytics::AnalyticsCenter::SendEventInternal("idfa consent response", 1, std::move(parameters));
    }
    Analytics::AnalyticsCenter::SetUserPropertyInternal("idfa consent", std::any(ToString(consent)));
    Analytics::AnalyticsCenter::SetUserPropertyInternal("idfa", std::any(idfa));
    co_return Services::ServiceStatus::SUCCESS;
}

std::string IdfaManager::GetIdfa() {
    std::string idfa = _bridge->GetIdfa();
    auto* cache = DataCache();
    // An error marker is no id either: storing it would lose the last good one.
    if (_bridge->IsDefaultIdfa(idfa) || AbstractIdfaBridge::IsErrorMarker(idfa)) {
        if (cache)
            if (auto stored = cache->GetString(IDFA_VALUE_KEY, std::nullopt)) return *stored;
        return idfa;
    }
    if (cache) cache->SetString(IDFA_VALUE_KEY, idfa);
    return idfa;
}

USER_CONSENT IdfaManager::GetUserConsent() {
    const USER_CONSENT consent = _bridge->GetUserConsent();
    auto* cache = DataCache();
    // NativeError (-3) up to NotDetermined (0) carry no answer, so the stored one is used: a
    // bridge result of -2 with 2 in the store gives Denied. Such codes are not saved, which keeps
    // an error from overwriting a real answer.
    if (consent <= USER_CONSENT::NotDetermined)
        return cache ? static_cast<USER_CONSENT>(cache->GetInt(
                           IDFA_CONSENT_ANSWERED_KEY, static_cast<std::int32_t>(USER_CONSENT::NotDetermined)))
                     : USER_CONSENT::NotDetermined;
    if (cache) cache->SetInt(IDFA_CONSENT_ANSWERED_KEY, static_cast<std::int32_t>(consent));
    return consent;
}

void IdfaManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<IdfaManager>(Ports::IAdTrackingState::ServiceTypeName)
        .Implements<Services::IService>()
        .Implements<Services::IServiceAwaited>()
        .Implements<Services::IServiceTimeoutOverride>()
        .Implements<Services::IServiceWithDependencies>();
}

}  // namespace Zarvex::IDFA
