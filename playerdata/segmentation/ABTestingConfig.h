#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Abtesting {

// One authored A/B test.
class ABTestingConfig {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    class Group {
    public:
        Group() = default;
        Group(std::string name, std::int32_t weight) : groupName(std::move(name)), probability(weight) {}
        // Named after its 0-based position (GetGroupKey).
        Group(std::int32_t position, std::int32_t weight);

        std::string groupName;
        std::int32_t probability = 0;
    };

    class FinishedConfig {
    public:
        bool isABTestFinished = false;
        std::int32_t indexKeptGroup = 0;  // 1-based; 0 or less: none chosen
        bool keepTheirGroups = false;
    };

    // "A" for 0 ... "Z" for 25, "OTHER" from 26 on; a negative position counts as 0.
    static std::string GetGroupKey(std::int32_t position);

    std::string ABTestName;
    std::vector<Group> groups;
    bool forceGroupToOldUser = false;
    std::int32_t indexOldUserGroup = 0;  // 1-based; 0 or less: none chosen
    FinishedConfig finishedConfig;
};

}  // namespace Zarvex::Abtesting
