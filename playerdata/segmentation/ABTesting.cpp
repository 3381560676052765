/*
 * Gives the player a group in each authored A/B test and keeps it in ABTestingDataStorage. Init
 * converts older data, notes whether the player is old, reports faulty settings and then calls
 * UpdateAssignments, which draws missing groups, applies the rule of finished tests and drops
 * records of tests no longer authored. A group once stored is not drawn again; GetGroup reads it
 * and SetMyGroup replaces it. The services are looked up on first use and their pointers kept.
 */
#include "playerdata/segmentation/ABTesting.h"

#include <algorithm>
#include <stdexcept>

#include "engine/reflection/TypeBuilder.h"
#include "foundation/logging/ZarLog.h"
#include "foundation/logging/ZarLogger.h"
#include "foundation/services/ServicesManager.h"
#include "playerdata/ports/IAnalyticsHub.h"
#include "playerdata/ports/ISessionCounter.h"
#include "playerdata/ports/ServicePort.h"
#include "playerdata/segmentation/ABTestingDataStorage.h"
#include "playerdata/segmentation/AbTestingDataCacheConverter.h"
#include "playerdata/store/DataCacheLocal.h"

namespace Zarvex::Abtesting {
namespace {

using Logging::ZarLog;

std::string Flag(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// The analytics hub is not listed, so it may not have started when Init runs; AnalyticsHub allows
// for that.
std::vector<Services::ServiceType> ABTesting::GetDependencyClasses() {
    return {Services::ServiceType::Of<Logging::ZarLogger>(),
            Services::ServiceType::Of<DataCacheNS::DataCacheLocal>(),
            Services::ServiceType::Of<ABTestingDataStorage>(),
            Ports::ServicePort::TypeOf<Ports::ISessionCounter>()};
}

Ports::ISessionCounter* ABTesting::Session() {
    // Only a found service is kept; a null result is looked up again at the next call.
    if (!_sessionUtilities) {
        if (auto* registry = Services::ServicesManager::Instance())
            _sessionUtilities = Ports::ServicePort::Get<Ports::ISessionCounter>(*registry);
    }
    return _sessionUtilities;
}

// Skips the initialized check because the hub is no declared dependency and a group may be drawn
// before it is ready. Callers must accept null.
Ports::IAnalyticsHub* ABTesting::AnalyticsHub() {
    if (!_analyticsCenter) {
        if (auto* registry = Services::ServicesManager::Instance())
            _analyticsCenter =
                Ports::ServicePort::Get<Ports::IAnalyticsHub>(*registry, /*skipInitializedCheck=*/true);
    }
    return _analyticsCenter;
}

ABTestingDataStorage* ABTesting::Storage() {
    if (!_abStorage) {
        if (auto* registry = Services::ServicesManager::Instance())
            _abStorage = registry->GetService<ABTestingDataStorage>();
    }
    return _abStorage;
}

Services::ServiceStatus ABTesting::Init() {
    // Must come before UpdateAssignments, so that records it puts into the storage are found there
    // and not drawn anew.
    DataCacheConverter::ConvertToAbTestingDataStorage(abTestingConfigs);

    if (Ports::ISessionCounter* session = Session()) {
        // Session 1 makes a new user, session 2 and later an old one. This counts sessions of the
        // game, not of a test, so a test added later meets existing players as old users.
        _isOldUser = session->SessionNumber() > 1;
    } else {
        _isOldUser = false;
        ZarLog::Error(LOG_EMITTER_ID, "[Init] SessionUtilities is null! Every player counts as a new user.");
    }

    for (const ABTestingConfig& config : abTestingConfigs) {
        // These checks only log. Group indexes are authored from 1, so 0 or less means that none
        // was selected.
        if (config.forceGroupToOldUser && config.indexOldUserGroup <= 0) {
            ZarLog::Error(
                LOG_EMITTER_ID,
                "[Init] You need to select a group for the old users for AB test : " + config.ABTestName);
        }
        const auto& finished = config.finishedConfig;
        if (finished.isABTestFinished && !finished.keepTheirGroups && finished.indexKeptGroup <= 0) {
            ZarLog::Error(LOG_EMITTER_ID,
                          "[init] You need to select an option when AB Test is finished, for ab test : " +
                              config.ABTestName);
        }
    }

    UpdateAssignments();
    return Services::ServiceStatus::SUCCESS;
}

void ABTesting::UpdateAssignments() {
    // The name is the key of the stored record, so a test without one cannot be kept. This removes
    // it from the member list itself, before any count is compared below.
    std::erase_if(abTestingConfigs, [](const ABTestingConfig& config) { return config.ABTestName.empty(); });
    ABTestingDataStorage* storage = Storage();
    if (!storage) {
        ZarLog::Error(LOG_EMITTER_ID,
                      "[Init] ABTestingDataStorage is null! No A/B group can be drawn or kept.");
        return;
    }

    for (const ABTestingConfig& config : abTestingConfigs) {
        // One faulty test must not cost the others their groups, nor the registry its start.
        try {
            std::optional<AbTestData> record = storage->GetAbTestWithName(config.ABTestName);
            // A new test first gets a record without a group, which then leads to the draw below.
            if (!record) record = storage->AddNewAbTest(config.ABTestName, {}, false);
            // A finished test never draws: a player without a group gets one only if the rule
            // names a group to keep.
            if (config.finishedConfig.isABTestFinished) {
                ApplyFinishedRule(config);
            } else if (!record || !record->HasGroup()) {
                DrawGroup(config);
            }
        } catch (const std::exception& error) {
            std::string message = error.what();
            // The exception from DrawGroup already names its test; the name is added only to
            // messages that lack it.
            if (message.find(config.ABTestName) == std::string::npos)
                message += " (AB test : " + config.ABTestName + ")";
            ZarLog::Error(LOG_EMITTER_ID, message);
        }
    }

    if (abTestingConfigs.empty()) {
        // An empty list is far more likely an authoring slip than the end of every test.
        ZarLog::Warning(LOG_EMITTER_ID,
                        "[Init] No AB test is authored: the stored assignments are kept as they are.");
        return;
    }
    std::vector<ABTestingDataStorage::Record> records = storage->GetAllAbTests();
    // Authored tests normally all have a record by now, so surplus records mean leftovers: 3 tests
    // with 3 records end here, 3 tests with 4 records go on to the search.
    if (records.size() <= abTestingConfigs.size()) return;
    for (const auto& record : records) {
        bool known =
            std::any_of(abTestingConfigs.begin(), abTestingConfigs.end(),
                        [&](const ABTestingConfig& config) { return config.ABTestName == record->testName; });
        if (!known) storage->DeleteAbTest(record->testName);
    }
}

// Moves the player to the group that a finished test keeps, replacing an earlier assignment. With
// keepTheirGroups, or an index outside the list, the stored group stays. Relies on
// UpdateAssignments having checked that the storage exists.
void ABTesting::ApplyFinishedRule(const ABTestingConfig& config) {
    const auto& finished = config.finishedConfig;
    if (finished.keepTheirGroups) return;
    // Turns the authored index into a list position: 2 becomes groups[1], and 0 becomes -1 and is
    // refused. The wider type keeps the subtraction from overflowing.
    std::int64_t k = static_cast<std::int64_t>(finished.indexKeptGroup) - 1;
    if (k < 0 || k >= static_cast<std::int64_t>(config.groups.size())) return;
    Storage()->UpdateAbTest(config.ABTestName, config.groups[static_cast<size_t>(k)].groupName, true, false);
}

// Picks a group for a player who has none, either the fixed one for old users or one by weighted
// chance, then stores and reports it.
void ABTesting::DrawGroup(const ABTestingConfig& config) {
    std::optional<ABTestingConfig::Group> group;
    if (_isOldUser && config.forceGroupToOldUser) {
        // With no group selected the old user stays without one, and the next start comes here
        // again.
        if (config.indexOldUserGroup < 1) return;
        std::int64_t k = static_cast<std::int64_t>(config.indexOldUserGroup) - 1;
        if (k >= static_cast<std::int64_t>(config.groups.size())) {
            // Caught in UpdateAssignments, so only this test is skipped. The message gives the
            // position counted from 0: an authored 5 with 3 groups is reported as 4.
            throw std::out_of_range("Group index " + std::to_string(k) + " does not exist in AB test " +
                                    config.ABTestName);
        }
        group = config.groups[static_cast<size_t>(k)];
    } else {
        // The weighted list is a member reused for each test; without clearing, groups of the
        // previous test could be drawn here.
        _weightedGroups.Clear();
        for (const auto& candidate : config.groups) _weightedGroups.Add(candidate.probability, candidate);
        group = _weightedGroups.RandomElement(_random);
    }
    if (!group) {
        ZarLog::Warning(LOG_EMITTER_ID, "[Init] No group could be drawn for AB test : " + config.ABTestName +
                                            " (no group has a positive weight)");
        return;
    }

    // Stored before the event is sent, so the assignment does not depend on the hub. As a stored
    // group is not redrawn, the event belongs to the draw alone and is not repeated at later
    // starts.
    Storage()->UpdateAbTest(config.ABTestName, group->groupName, false, false);
    if (Ports::IAnalyticsHub* analytics = AnalyticsHub()) {
        // Test "New_Shop" with group "Group A" sends "ab NewShop GroupA".
        analytics->SendEvent("ab " + Formatter(config.ABTestName) + " " + Formatter(group->groupName), 1.0f);
    }
}

// Reads the stored group without drawing one; without the storage the answer is empty.
std::optional<std::string> ABTesting::GetGroup(std::string_view abTestName) {
    ABTestingDataStorage* storage = Storage();
    return storage ? storage->GetGroupFor(abTestName) : std::nullopt;
}

// Puts the player into a named group of an authored test and returns a copy of that group, or
// nothing if it was not set. An unknown test name leaves the storage untouched. No analytics event
// is sent from here.
std::optional<ABTestingConfig::Group> ABTesting::SetMyGroup(std::string_view abTestName,
                                                            std::string_view groupName) {
    auto config = std::find_if(abTestingConfigs.begin(), abTestingConfigs.end(),
                               [&](const ABTestingConfig& c) { return c.ABTestName == abTestName; });
    ABTestingDataStorage* storage = Storage();
    if (config == abTestingConfigs.end() || !storage) return std::nullopt;
    auto group = std::find_if(config->groups.begin(), config->groups.end(),
                              [&](const ABTestingConfig::Group& g) { return g.groupName == groupName; });
    if (group == config->groups.end()) {
        // An unknown group name also removes the stored assignment, so the next UpdateAssignments
        // treats the test as new.
        storage->DeleteAbTest(abTestName);
        return std::nullopt;
    }
    // The storage may refuse the change, and the caller then gets nothing although test and group
    // both exist.
    if (!storage->TrySetGroup(config->ABTestName, group->groupName)) return std::nullopt;
    return *group;
}

// Drops spaces, underscores and hyphens, so that in the event name spaces only separate the
// prefix, test and group.
std::string ABTesting::Formatter(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value)
        if (c != ' ' && c != '_' && c != '-') out += c;
    return out;
}

// Lists the authored settings as text; the player's own stored groups are not part of it.
std::string ABTesting::ShowAbTesting() const {
    std::string text = std::to_string(abTestingConfigs.size()) + " ABTest(s): \n";
    for (size_t i = 0; i < abTestingConfigs.size(); ++i) {
        const ABTestingConfig& config = abTestingConfigs[i];
        const auto& finished = config.finishedConfig;
        text += "ABTest[" + std::to_string(i) + "] " + config.ABTestName + "\n";
        text += " isABTestFinished: " + Flag(finished.isABTestFinished) + " | ";
        text += " indexKeptGroup: " + std::to_string(finished.indexKeptGroup) + " | ";
        text += " keepTheirGroups: " + Flag(finished.keepTheirGroups) + " | ";
        text += " forceGroupToOldUser: " + Flag(config.forceGroupToOldUser) + " | ";
        text += " groups: ";
        for (const auto& group : config.groups)
            text += group.groupName + ": " + std::to_string(group.probability) + " | ";
        text += " indexOldUserGroup: " + std::to_string(config.indexOldUserGroup) + "\n";
    }
    return text;
}

// The test list is the only registered field; the service pointers and the old-user mark are
// worked out at run time.
void ABTesting::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<ABTesting>("Zarvex.Abtesting.ABTesting")
        .AddableComponent()
        .Implements<Services::IService>()
        .Implements<Services::IServiceWithDependencies>()
        .Field("abTestingConfigs", &ABTesting::abTestingConfigs);
}

}  // namespace Zarvex::Abtesting
