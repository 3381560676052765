/*
 * A key comparer that ignores both of its arguments and answers true each time, so the remote side
 * is kept.
 */
#pragma once
#include "playerdata/store/AKeyComparer.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {

class ServerAuthorityKeyComparer : public AKeyComparer {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    bool ShouldKeepRemote(const std::string&, const std::string&) override { return true; }
};

}  // namespace Zarvex::DataCacheNS
