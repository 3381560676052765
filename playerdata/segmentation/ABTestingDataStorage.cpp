/*
 * Keeps one list of assignment records in memory and mirrors it to the local cache as one object.
 * Init empties the list and fills it from the cached text; lookups then scan it, and each change
 * edits it and calls Save, which writes the whole list again. The finished and live views are
 * built on first request and dropped when a change could alter their membership. All instances
 * share the list and views, while the cache pointer and the one-time error flag belong to each
 * instance.
 */
#include "playerdata/segmentation/ABTestingDataStorage.h"

#include "engine/reflection/TypeBuilder.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/logging/ZarLogger.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Abtesting {
namespace {

using RecordList = std::vector<std::shared_ptr<AbTestData>>;

// One list for the whole process, with its finished and running views built on demand.
struct ProcessLists {
    RecordList all;
    // Without a value the view is not built yet; a present but empty vector is a built view with
    // no matches. Views share the record objects with `all`, so a changed group name shows in them
    // without a rebuild.
    std::optional<std::vector<ABTestingDataStorage::Record>> finished;
    std::optional<std::vector<ABTestingDataStorage::Record>> live;
};

ProcessLists& Lists() {
    // Built on the first call and reachable without an instance, which is what lets the static
    // lookups work.
    static ProcessLists lists;
    return lists;
}

}  // namespace

std::vector<Services::ServiceType> ABTestingDataStorage::GetDependencyClasses() {
    return {Services::ServiceType::Of<Logging::ZarLogger>(),
            Services::ServiceType::Of<DataCacheNS::DataCacheLocal>()};
}

// Looks the cache up on first use and again on later calls while none is found, so one that
// appears later is still picked up. A missing cache is logged once per instance, and callers must
// check for null.
DataCacheNS::DataCacheLocal* ABTestingDataStorage::DataCache() {
    if (_dataCache) return _dataCache;
    if (auto* registry = Services::ServicesManager::Instance()) {
        _dataCache = registry->GetService<DataCacheNS::DataCacheLocal>();
    }
    if (!_dataCache && !_reportedNoStore) {
        _reportedNoStore = true;
        Logging::ZarLog::Error(LogEmitterId(),
                               "DataCacheLocal is null! The A/B test assignments are not kept.");
    }
    return _dataCache;
}

Services::ServiceStatus ABTestingDataStorage::Init() {
    ProcessLists& lists = Lists();
    // Cleared before the cache is looked up, so a missing cache, an absent key or unreadable text
    // leaves an empty list and not the records of an earlier Init.
    lists = ProcessLists{};
    DataCacheNS::DataCacheLocal* cache = DataCache();
    if (!cache) return Services::ServiceStatus::SUCCESS;
    std::optional<std::string> text = cache->GetString(CACHE_KEY, std::nullopt);
    if (!text || text->empty()) return Services::ServiceStatus::SUCCESS;

    std::shared_ptr<std::vector<AbTestData>> stored;
    std::string error;
    if (!DataCacheNS::DataCacheLocal::Deserialize(*text, true, stored, error)) {
        // The next change would overwrite it: keep the unreadable text aside for a look later.
        std::string aside = std::string(CACHE_KEY) + UNREADABLE_KEY_SUFFIX;
        cache->SetString(aside, *text);
        Logging::ZarLog::Error(LogEmitterId(), "The stored A/B test assignments cannot be read (" + error +
                                                   "); starting without any, the stored text is kept under " +
                                                   aside);
        return Services::ServiceStatus::SUCCESS;
    }
    // A null list after a successful read counts as an empty one.
    if (stored) {
        // Records are taken in stored order with no duplicate check; if two share a name, Find
        // sees only the first.
        for (const AbTestData& record : *stored) lists.all.push_back(std::make_shared<AbTestData>(record));
    }
    return Services::ServiceStatus::SUCCESS;
}

// Clears memory only; the stored text is left alone, so the next Init can load it again.
void ABTestingDataStorage::ResetService() {
    Lists() = ProcessLists{};
}

// Copies the records by value into a plain vector, the same type that Init reads back, because the
// list itself holds pointers. Without a cache a change lives in memory only.
void ABTestingDataStorage::Save() {
    DataCacheNS::DataCacheLocal* cache = DataCache();
    if (!cache) return;
    auto copy = std::make_shared<std::vector<AbTestData>>();
    copy->reserve(Lists().all.size());
    for (const auto& record : Lists().all) copy->push_back(*record);
    cache->SetObject(CACHE_KEY, copy);
}

// Drops one view, so a caller that flips a record's finished flag must call this for both.
void ABTestingDataStorage::ForgetCachedList(bool finished) {
    if (finished) {
        Lists().finished.reset();
    } else {
        Lists().live.reset();
    }
}

// Hands out the list's own record, so writing through the pointer changes the list. Public methods
// therefore return clones, plain values or pointers to const.
std::shared_ptr<AbTestData> ABTestingDataStorage::Find(std::string_view testName) {
    for (const auto& record : Lists().all)
        if (record->testName == testName) return record;
    return nullptr;
}

std::optional<AbTestData> ABTestingDataStorage::AddNewAbTest(const std::string& testName,
                                                             const std::string& groupName,
                                                             bool isTestFinished) {
    // This check keeps a test from getting a second record, since push_back below would accept
    // one.
    if (Find(testName)) {
        Logging::ZarLog::Error(LogEmitterId(), AlreadyExistsLine);
        return std::nullopt;
    }
    auto record = std::make_shared<AbTestData>(testName, groupName, isTestFinished);
    Lists().all.push_back(record);
    Save();
    // Only the view the new record belongs to is out of date: adding a running test leaves the
    // finished view valid.
    ForgetCachedList(isTestFinished);
    return record->Clone();
}

std::optional<AbTestData> ABTestingDataStorage::UpdateAbTest(const std::string& testName,
                                                             const std::string& groupName,
                                                             bool isTestFinished, bool createIfNotset) {
    return UpdateAbTestData(testName, groupName, isTestFinished, createIfNotset);
}

std::optional<AbTestData> ABTestingDataStorage::TrySetGroup(const std::string& testName,
                                                            const std::string& groupName) {
    // Passing no finished value leaves the stored flag as it is.
    return UpdateAbTestData(testName, groupName, std::nullopt, false);
}

std::optional<AbTestData> ABTestingDataStorage::UpdateAbTestData(const std::string& testName,
                                                                 const std::string& groupName,
                                                                 std::optional<bool> isTestFinished,
                                                                 bool createIfNotset) {
    if (auto record = Find(testName)) {
        record->groupName = groupName;
        if (isTestFinished) {
            // Compared before the assignment, which overwrites the old state. Going from running
            // to finished moves the record between the views, so both are dropped; finished to
            // finished keeps both.
            bool changed = record->isTestFinished != *isTestFinished;
            record->isTestFinished = *isTestFinished;
            if (changed) {
                ForgetCachedList(true);
                ForgetCachedList(false);
            }
        }
        Save();
        return record->Clone();
    }
    // Creation needs a known finished flag, so a call without one returns none for an unknown
    // test.
    if (createIfNotset && isTestFinished) return AddNewAbTest(testName, groupName, *isTestFinished);
    return std::nullopt;
}

void ABTestingDataStorage::DeleteAbTest(std::string_view abTestName) {
    RecordList& all = Lists().all;
    for (auto it = all.begin(); it != all.end(); ++it) {
        if ((*it)->testName != abTestName) continue;
        // The flag is read before the erase, which may free the record.
        ForgetCachedList((*it)->isTestFinished);
        all.erase(it);
        Save();
        // The loop must end here, because erasing from a vector invalidates `it`. Only the first
        // match is removed.
        return;
    }
}

std::optional<AbTestData> ABTestingDataStorage::GetAbTestWithName(std::string_view abTestName) const {
    if (auto record = Find(abTestName)) return record->Clone();
    return std::nullopt;
}

std::optional<std::string> ABTestingDataStorage::GetGroupFor(std::string_view abTestName) const {
    return GetGroupOnEditorModeFor(abTestName);
}

std::optional<std::string> ABTestingDataStorage::GetGroupOnEditorModeFor(std::string_view abTestName) {
    if (auto record = Find(abTestName)) return record->groupName;
    return std::nullopt;
}

// The vector is new but the records are shared: later edits to a record show through, while later
// additions and deletions do not.
std::vector<ABTestingDataStorage::Record> ABTestingDataStorage::GetAllAbTests() const {
    return {Lists().all.begin(), Lists().all.end()};
}

std::vector<ABTestingDataStorage::Record> ABTestingDataStorage::GetAllFinishedAbTests() {
    ProcessLists& lists = Lists();
    if (!lists.finished) {
        lists.finished.emplace();
        for (const auto& record : lists.all)
            if (record->isTestFinished) lists.finished->push_back(record);
    }
    // Returned as a copy, so dropping the view later does not disturb a caller still looping over
    // the result.
    return *lists.finished;
}

std::vector<ABTestingDataStorage::Record> ABTestingDataStorage::GetAllLiveAbTests() {
    ProcessLists& lists = Lists();
    if (!lists.live) {
        lists.live.emplace();
        for (const auto& record : lists.all)
            if (!record->isTestFinished) lists.live->push_back(record);
    }
    return *lists.live;
}

void ABTestingDataStorage::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<ABTestingDataStorage>("Zarvex.Abtesting.ABTestingDataStorage")
        .Implements<Services::IService>()
        .Implements<Services::IServiceWithDependencies>();
}

}  // namespace Zarvex::Abtesting
