#pragma once
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {

// Decides for one key whether a fetched value replaces the device's one; both as text.
class AKeyComparer {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    virtual ~AKeyComparer() = default;
    virtual bool ShouldKeepRemote(const std::string& localValue, const std::string& remoteValue) = 0;
};

}  // namespace Zarvex::DataCacheNS
