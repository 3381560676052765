/*
 * Holds the answers in memory and mirrors them to the local store. Init loads the saved map once,
 * reads are then served from memory, and FromDictionary merges new answers, writes the whole map
 * back and tells the subscribers. Without a store the answers still work for the current run.
 */
#include "playerdata/consent/ConsentStorage.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/reflection/RecordSerializer.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/consent/Wrapper.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::GDPR {

using Services::ServiceStatus;

ServiceStatus ConsentStorage::Init() {
    // Starting again drops the old store and answers first, so nothing from a previous start
    // survives a failed lookup.
    _dataCache = nullptr;
    if (auto* registry = Services::ServicesManager::Instance())
        _dataCache = registry->GetService<DataCacheNS::DataCacheLocal>();
    _consentMap.clear();
    if (!_dataCache) {
        Engine::Debug::LogError(
            "[ConsentStorage] DataCacheLocal is not available: answers are kept for this run only.");
        // Still a success: a missing store costs persistence, not the consent service itself.
        return ServiceStatus::SUCCESS;
    }
    // An unreadable stored map is logged by the store and reads as the default; the stored
    // text stays until the next answers overwrite it.
    auto stored = _dataCache->GetDictionary<ConsentMap>(CONSENT_CACHE_KEY, std::make_shared<ConsentMap>());
    // The map is copied, so later merges do not touch the object the store handed out.
    if (stored) _consentMap = *stored;
    return ServiceStatus::SUCCESS;
}

DataCacheNS::DataCacheLocal* ConsentStorage::DataCache() {
    return _dataCache;
}

bool ConsentStorage::NeedsStartPopup() {
    return !GetFirstDisplay();
}

void ConsentStorage::SetFirstDisplay() {
    if (auto* cache = DataCache()) cache->SetBool(FIRST_DISPLAY_INSTALL, true);
}

bool ConsentStorage::GetFirstDisplay() {
    auto* cache = DataCache();
    // With no store this is false, so the pop-up is due at every start.
    return cache && cache->GetBool(FIRST_DISPLAY_INSTALL, false);
}

bool ConsentStorage::GetConsent(const char* id) const {
    if (!id) throw std::invalid_argument(NullKeyMessage);
    const std::int32_t* value = _consentMap.Find(id);
    // An id that was never answered counts as refused. Values 1 and 2 give true, 0 gives false.
    return value && *value > 0;
}

bool ConsentStorage::GetConsent(ConsentKeys key) const {
    return GetConsent(ConvertConsentKeys(key));
}

const char* ConsentStorage::ConvertConsentKeys(ConsentKeys key) {
    switch (key) {
        case ConsentKeys::DebugMaintain:
            return "debug_maintain";
        case ConsentKeys::FirstPartyAnalytics:
            return "first_party_analytics";
        case ConsentKeys::ThirdPartyAnalytics:
            return "third_party_analytics";
        case ConsentKeys::InAppMonetisation:
            return "in_app_monetisation";
        case ConsentKeys::UserAcquisition:
            // This id does not follow from the selector's name, and lookups compare the exact
            // text, so ids cannot be built from the enumerators.
            return "user_acquisition_performance_opti";
        case ConsentKeys::RevenueAttribution:
            return "revenue_attribution";
        case ConsentKeys::InstallAttribution:
            return "install_attribution";
        case ConsentKeys::ProductFunctionality:
            return "product_functionality";
    }
    // Reached only by a number cast to the enum from outside its range; GetConsent turns the null
    // into its exception.
    return nullptr;
}

std::string ConsentStorage::GetJson() const {
    Wrapper<std::string, std::int32_t> wrapper;
    // Both lists are filled in one pass, so index i of values answers index i of keys.
    for (const auto& [id, value] : _consentMap) {
        wrapper.keys.push_back(id);
        wrapper.values.push_back(value);
    }
    return Engine::RecordSerializer::ToJson(wrapper);
}

void ConsentStorage::FromDictionary(const ConsentMap& newConsentMap) {
    // Ids missing from the new answers keep their old value: {a:2, b:1} merged with {b:0, c:1}
    // gives {a:2, b:0, c:1}.
    for (const auto& [id, value] : newConsentMap) _consentMap[id] = value;
    if (auto* cache = DataCache()) {
        cache->SetDictionary(CONSENT_CACHE_KEY, std::make_shared<ConsentMap>(_consentMap));
    } else {
        Engine::Debug::LogError(
            "[ConsentStorage] DataCacheLocal is not available: the answers are not stored.");
    }
    // Handlers run on a copy of the list, so one may subscribe or unsubscribe during the call
    // without breaking the loop.
    auto handlers = _onUserConsentChanged;
    for (auto& [id, handler] : handlers)
        if (handler) handler();
}

int ConsentStorage::AddOnUserConsentChanged(std::function<void()> handler) {
    // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer
    // handler.
    _onUserConsentChanged.emplace_back(++_nextHandlerId, std::move(handler));
    return _nextHandlerId;
}

void ConsentStorage::RemoveOnUserConsentChanged(int id) {
    std::erase_if(_onUserConsentChanged, [id](const auto& entry) { return entry.first == id; });
}

void ConsentStorage::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<ConsentStorage>("Zarvex.GDPR.ConsentStorage").Implements<Services::IService>();
    // The form GetJson writes the answers in.
    using AnswersWrapper = Wrapper<std::string, std::int32_t>;
    registry.Class<AnswersWrapper>("Zarvex.GDPR.ConsentStorage+Wrapper<string,int>")
        .Field("keys", &AnswersWrapper::keys)
        .Field("values", &AnswersWrapper::values);
}

}  // namespace Zarvex::GDPR
