/*
 * Lets the device's value stand for its key, whatever value was fetched.
 */
#pragma once
#include "playerdata/store/AKeyComparer.h"

namespace Zarvex::DataCacheNS {

class ClientAuthorityKeyComparer : public AKeyComparer {
public:
    bool ShouldKeepRemote(const std::string&, const std::string&) override { return false; }
};

}  // namespace Zarvex::DataCacheNS
