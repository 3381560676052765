#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/services/IService.h"
#include "playerdata/consent/ConsentKeys.h"
#include "playerdata/consent/ConsentMap.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}

namespace Zarvex::GDPR {

// Keeps the player's consent answers, one integer per purpose, and whether the first-install
// pop-up was ever answered. Main thread only.
class ConsentStorage : public Services::IService {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* CONSENT_CACHE_KEY = "consent_key_cache";
    static constexpr const char* FIRST_DISPLAY_INSTALL = "consent_first_install";
    static constexpr const char* NullKeyMessage = "key parameter cannot be null.";

    Services::ServiceStatus Init() override;
    void ResetService() override {}

    bool NeedsStartPopup();
    void SetFirstDisplay();
    bool GetFirstDisplay();

    // A null id (or a selector outside the table) throws std::invalid_argument.
    bool GetConsent(const char* id) const;
    bool GetConsent(const std::string& id) const { return GetConsent(id.c_str()); }
    bool GetConsent(ConsentKeys key) const;
    bool GetData(const char* id) const { return GetConsent(id); }
    static const char* ConvertConsentKeys(ConsentKeys key);

    // {"keys":[ids],"values":[answers]} in the map's order.
    std::string GetJson() const;
    // Merges the answers (existing ids keep their place), stores the whole map, then raises
    // OnUserConsentChanged.
    void FromDictionary(const ConsentMap& newConsentMap);

    const ConsentMap& consentMap() const { return _consentMap; }

    int AddOnUserConsentChanged(std::function<void()> handler);
    void RemoveOnUserConsentChanged(int id);

    // The local store the answers are kept in; null before the start or without one.
    DataCacheNS::DataCacheLocal* DataCache();

private:
    ConsentMap _consentMap;
    DataCacheNS::DataCacheLocal* _dataCache = nullptr;
    std::vector<std::pair<int, std::function<void()>>> _onUserConsentChanged;
    int _nextHandlerId = 0;
};

}  // namespace Zarvex::GDPR
