#include "playerdata/segmentation/AbTestingDataCacheConverter.h"

#include "engine/core/Ref.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/segmentation/ABTestingDataStorage.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Abtesting {
namespace {

// Kept for later calls, as long as the registry that handed them out is the current one. The
// registry is held weakly: a later registry made at the same address is another one, whose
// services live elsewhere.
struct Held {
    Engine::Ref<Services::ServicesManager> registry;
    DataCacheNS::DataCacheLocal* dataCache = nullptr;
    ABTestingDataStorage* storage = nullptr;
};

Held& HeldServices() {
    static Held held;
    auto* registry = Zarvex::Services::ServicesManager::Instance();
    if (!held.registry.Get() || held.registry.Get() != registry) held = Held{registry, nullptr, nullptr};
    return held;
}

}  // namespace

DataCacheNS::DataCacheLocal* DataCacheConverter::DataCache() {
    Held& held = HeldServices();
    if (!held.dataCache && held.registry.Get())
        held.dataCache = held.registry.Get()->GetService<DataCacheNS::DataCacheLocal>(true);
    return held.dataCache;
}

ABTestingDataStorage* DataCacheConverter::Storage() {
    Held& held = HeldServices();
    if (!held.storage && held.registry.Get())
        held.storage = held.registry.Get()->GetService<ABTestingDataStorage>(true);
    return held.storage;
}

void DataCacheConverter::Reset() {
    HeldServices() = Held{};
}

std::string DataCacheConverter::GetAbDataCacheKey(std::string_view testName) {
    return std::string(LEGACY_KEY_PREFIX) + std::string(testName);
}

std::optional<std::string> DataCacheConverter::GetAbGroupDataCache(std::string_view testName) {
    DataCacheNS::DataCacheLocal* cache = DataCache();
    if (!cache) return std::nullopt;
    return cache->GetString(GetAbDataCacheKey(testName), std::nullopt);
}

void DataCacheConverter::ConvertToAbTestingDataStorage(const std::vector<ABTestingConfig>& configs) {
    DataCacheNS::DataCacheLocal* cache = DataCache();
    ABTestingDataStorage* storage = Storage();
    if (!cache || !storage) {
        // Without both there is nowhere to read from or write to; try again at the next start.
        Logging::ZarLog::Error("ABTesting",
                               "The legacy A/B groups cannot be converted: DataCacheLocal or "
                               "ABTestingDataStorage is missing.");
        return;
    }
    if (cache->GetBool(CONVERSION_DONE_KEY)) return;
    for (const ABTestingConfig& config : configs) {
        std::optional<std::string> legacy = GetAbGroupDataCache(config.ABTestName);
        if (!legacy) continue;
        storage->AddNewAbTest(config.ABTestName, *legacy, config.finishedConfig.isABTestFinished);
        cache->DeleteKey(GetAbDataCacheKey(config.ABTestName));
    }
    cache->SetBool(CONVERSION_DONE_KEY, true);
}

}  // namespace Zarvex::Abtesting
