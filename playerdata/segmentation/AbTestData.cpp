#include "playerdata/segmentation/AbTestData.h"

namespace Zarvex::Abtesting {

std::string AbTestData::ToString() const {
    return "For test '" + testName + "' the user has been assigned to group '" + groupName +
           "', the test is " + (isTestFinished ? "finished" : "running");
}

}  // namespace Zarvex::Abtesting
