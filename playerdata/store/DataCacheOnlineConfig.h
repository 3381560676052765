#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/settings/SettingsAssetSingleton.h"
#include "playerdata/store/KeyComparerEntry.h"
#include "playerdata/store/OnlineDataAuthorityType.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {

// The online store's settings and per-key merge rules, a settings-asset singleton (resource
// "DataCacheOnlineConfig"). The base addresses default to hosts under ".invalid" until a
// deployment authors its own.
class DataCacheOnlineConfig : public Settings::SettingsAssetSingleton<DataCacheOnlineConfig> {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* DefaultUrl = "https://player-data.travor-race.invalid";
    static constexpr const char* DefaultDevUrl = "https://player-data-dev.travor-race.invalid";

    void OnInit() override {}

    bool debugEnabled = true;
    std::string UrlDataStorage = DefaultUrl;
    std::string UrlDataStorageDev = DefaultDevUrl;
    bool fetchOnlineDataAtStart = true;
    bool uploadDataAfterUnfocus = false;
    bool failInitIfNoInternet = false;
    bool deleteLocalDataOnAccountChange = true;
    bool stringifyDataContent = false;
    float autoSendDelay = 10.0f;
    std::int32_t autoSendUpdateCount = 10;
    OnlineDataAuthorityType authorityType = OnlineDataAuthorityType::ClientAuthority;
    std::vector<KeyComparerEntry> gameKeyComparers;
};

}  // namespace Zarvex::DataCacheNS
