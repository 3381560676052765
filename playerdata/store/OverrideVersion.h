#pragma once
#include <cstdint>
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {

// A server-side override of one key: the version that must be applied on every device.
struct OverrideVersion {
    static void RegisterType(Engine::TypeRegistry& registry);

    std::string Key;
    std::int32_t Version = 0;
};

}  // namespace Zarvex::DataCacheNS
