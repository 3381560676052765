/*
 * Names groups by position and registers the authored test classes with the type registry. The
 * position constructor takes its name from GetGroupKey, so position 2 with weight 50 gives a group
 * named "C" with probability 50.
 */
#include "playerdata/segmentation/ABTestingConfig.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Abtesting {

ABTestingConfig::Group::Group(std::int32_t position, std::int32_t weight)
    : groupName(GetGroupKey(position)), probability(weight) {}

std::string ABTestingConfig::GetGroupKey(std::int32_t position) {
    static constexpr const char* Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Clamping first keeps the index inside Letters: -3 becomes 0 and gives "A".
    if (position < 0) position = 0;
    // Positions 26 and 40 both give "OTHER", so these names are distinct only for the first 26
    // positions.
    if (position >= 26) return "OTHER";
    return std::string(1, Letters[position]);
}

void ABTestingConfig::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<Group>("Zarvex.Abtesting.ABTestingConfig+Group")
        .Field("groupName", &Group::groupName)
        .Field("probability", &Group::probability);
    registry.Class<FinishedConfig>("Zarvex.Abtesting.ABTestingConfig+FinishedConfig")
        .Field("isABTestFinished", &FinishedConfig::isABTestFinished)
        .Field("indexKeptGroup", &FinishedConfig::indexKeptGroup)
        .Field("keepTheirGroups", &FinishedConfig::keepTheirGroups);
    registry.Class<ABTestingConfig>("Zarvex.Abtesting.ABTestingConfig")
        .Field("ABTestName", &ABTestingConfig::ABTestName)
        .Field("groups", &ABTestingConfig::groups)
        .Field("forceGroupToOldUser", &ABTestingConfig::forceGroupToOldUser)
        .Field("indexOldUserGroup", &ABTestingConfig::indexOldUserGroup)
        .Field("finishedConfig", &ABTestingConfig::finishedConfig);
}

}  // namespace Zarvex::Abtesting
