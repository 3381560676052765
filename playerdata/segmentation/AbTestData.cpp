/*
 * Formats an assignment as one line of text and registers its fields with the type registry.
 */
#include "playerdata/segmentation/AbTestData.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Abtesting {

std::string AbTestData::ToString() const {
    // A record without a group still prints the quotes, as in "assigned to group ''".
    return "For test '" + testName + "' the user has been assigned to group '" + groupName +
           "', the test is " + (isTestFinished ? "finished" : "running");
}

void AbTestData::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<AbTestData>("Zarvex.Abtesting.AbTestData")
        .Field("testName", &AbTestData::testName)
        .Field("groupName", &AbTestData::groupName)
        .Field("isTestFinished", &AbTestData::isTestFinished);
}

}  // namespace Zarvex::Abtesting
