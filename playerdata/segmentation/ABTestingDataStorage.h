#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/logging/ILogEmitter.h"
#include "foundation/services/IService.h"
#include "foundation/services/IServiceWithDependencies.h"
#include "playerdata/segmentation/AbTestData.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {
class DataCacheLocal;
}

namespace Zarvex::Abtesting {

// The player's A/B assignments, one record per test, kept in the local store under
// "cached_ab_test_setup" as {"value":[records]}. The record list is one for the whole process;
// every change is written through at once. All name matches are exact. Main thread only.
class ABTestingDataStorage : public Services::IService,
                             public Services::IServiceWithDependencies,
                             public Logging::ILogEmitter {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    using Record = std::shared_ptr<const AbTestData>;

    static constexpr const char* CACHE_KEY = "cached_ab_test_setup";
    // Where an unreadable stored list is kept aside before it would be overwritten.
    static constexpr const char* UNREADABLE_KEY_SUFFIX = "_unreadable";
    static constexpr const char* AlreadyExistsLine =
        "You're trying to add a test that already exists, thus nothing happened. Use the UpdateAbTest method "
        "to "
        "update an existing ABTest.";

    std::string LogEmitterId() const override { return "ABTestingDataStorage"; }
    std::vector<Services::ServiceType> GetDependencyClasses() override;
    // Loads the stored list (an empty one when nothing readable is stored); SUCCESS.
    Services::ServiceStatus Init() override;
    void ResetService() override;

    // A copy of the new record, or none when the test already has one (logged).
    std::optional<AbTestData> AddNewAbTest(const std::string& testName, const std::string& groupName,
                                           bool isTestFinished);
    std::optional<AbTestData> UpdateAbTest(const std::string& testName, const std::string& groupName,
                                           bool isTestFinished, bool createIfNotset);
    // Changes the group only; never creates.
    std::optional<AbTestData> TrySetGroup(const std::string& testName, const std::string& groupName);
    std::optional<AbTestData> UpdateAbTestData(const std::string& testName, const std::string& groupName,
                                               std::optional<bool> isTestFinished, bool createIfNotset);
    void DeleteAbTest(std::string_view abTestName);

    // Copies: changing them leaves the stored record as it is.
    std::optional<AbTestData> GetAbTestWithName(std::string_view abTestName) const;
    // The group of the first record with that name (possibly empty: no group); none without a record.
    std::optional<std::string> GetGroupFor(std::string_view abTestName) const;
    static std::optional<std::string> GetGroupOnEditorModeFor(std::string_view abTestName);

    std::vector<Record> GetAllAbTests() const;
    std::vector<Record> GetAllFinishedAbTests();
    std::vector<Record> GetAllLiveAbTests();

private:
    DataCacheNS::DataCacheLocal* DataCache();
    void Save();
    void ForgetCachedList(bool finished);
    static std::shared_ptr<AbTestData> Find(std::string_view testName);

    DataCacheNS::DataCacheLocal* _dataCache = nullptr;
    bool _reportedNoStore = false;
};

}  // namespace Zarvex::Abtesting
