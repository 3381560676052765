#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/services/IService.h"
#include "foundation/services/IServiceWithDependencies.h"
#include "foundation/utils/WeightedRandomizer.h"
#include "playerdata/segmentation/ABTestingConfig.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Ports {
class IAnalyticsHub;
class ISessionCounter;
}  // namespace Zarvex::Ports

namespace Zarvex::Abtesting {

class ABTestingDataStorage;

// Puts the player into one group of each authored A/B test, once, and keeps it: a weighted
// draw for a new test, a fixed group for old users where authored, the kept group of a
// finished test. Groups are decided in Init only; every fresh draw is reported as
// "ab <test> <group>". A scene component and a service. Main thread only.
class ABTesting : public Engine::Component,
                  public Services::IService,
                  public Services::IServiceWithDependencies {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* LOG_EMITTER_ID = "ABTesting";
    using RandomSource = Utils::WeightedRandomizer<ABTestingConfig::Group>::RandomSource;

    std::vector<Services::ServiceType> GetDependencyClasses() override;
    // Always SUCCESS: a test that cannot get a group is logged and left without one.
    Services::ServiceStatus Init() override;
    void ResetService() override {}

    // The stored group of the test; none without a record, possibly empty (no group).
    std::optional<std::string> GetGroup(std::string_view abTestName);
    // Moves the player to a named group of a test; deletes the test's record when the test has
    // no such group.
    std::optional<ABTestingConfig::Group> SetMyGroup(std::string_view abTestName, std::string_view groupName);
    static std::string Formatter(std::string_view value);
    std::string ShowAbTesting() const;

    // The uniform [0, 1) source of the draws; empty: the engine's random numbers.
    void SetRandomSource(RandomSource random) { _random = std::move(random); }

    // Authored on the component; other code may adjust it after the start.
    std::vector<ABTestingConfig> abTestingConfigs;

private:
    void UpdateAssignments();
    void ApplyFinishedRule(const ABTestingConfig& config);
    void DrawGroup(const ABTestingConfig& config);

    Ports::ISessionCounter* Session();
    Ports::IAnalyticsHub* AnalyticsHub();
    ABTestingDataStorage* Storage();

    Ports::ISessionCounter* _sessionUtilities = nullptr;
    Ports::IAnalyticsHub* _analyticsCenter = nullptr;
    ABTestingDataStorage* _abStorage = nullptr;
    bool _isOldUser = false;
    Utils::WeightedRandomizer<ABTestingConfig::Group> _weightedGroups;
    RandomSource _random;
};

}  // namespace Zarvex::Abtesting
