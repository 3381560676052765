#pragma once
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Abtesting {

// One stored assignment. An empty group name means no group (a record stored without one
// reads back that way).
class AbTestData {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    AbTestData() = default;
    AbTestData(std::string testName, std::string groupName, bool isTestFinished)
        : testName(std::move(testName)), groupName(std::move(groupName)), isTestFinished(isTestFinished) {}

    const std::string& TestName() const { return testName; }
    const std::string& GroupName() const { return groupName; }
    bool IsTestFinished() const { return isTestFinished; }
    bool HasGroup() const { return !groupName.empty(); }

    AbTestData Clone() const { return *this; }
    std::string ToString() const;

    // Stored fields, in order.
    std::string testName;
    std::string groupName;
    bool isTestFinished = false;
};

}  // namespace Zarvex::Abtesting
