#pragma once
#include "playerdata/store/AKeyComparer.h"

namespace Zarvex::DataCacheNS {

class ServerAuthorityKeyComparer : public AKeyComparer {
public:
    bool ShouldKeepRemote(const std::string&, const std::string&) override { return true; }
};

}  // namespace Zarvex::DataCacheNS
