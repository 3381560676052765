#include "playerdata/segmentation/ABTestingConfig.h"

namespace Zarvex::Abtesting {

ABTestingConfig::Group::Group(std::int32_t position, std::int32_t weight)
    : groupName(GetGroupKey(position)), probability(weight) {}

std::string ABTestingConfig::GetGroupKey(std::int32_t position) {
    static constexpr const char* Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (position < 0) position = 0;
    if (position >= 26) return "OTHER";
    return std::string(1, Letters[position]);
}

}  // namespace Zarvex::Abtesting
