#pragma once
#include <string_view>
#include <vector>

#include "playerdata/store/OverrideVersion.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {

struct OverrideVersions {
    static void RegisterType(Engine::TypeRegistry& registry);

    std::vector<OverrideVersion> Versions;

    // The first entry of the key, null when none.
    const OverrideVersion* Find(std::string_view key) const {
        for (const auto& version : Versions)
            if (version.Key == key) return &version;
        return nullptr;
    }
    // Per key the higher version of both lists, in this list's order, then the other's new keys.
    static OverrideVersions Max(const OverrideVersions& a, const OverrideVersions& b) {
        OverrideVersions merged = a;
        for (const auto& version : b.Versions) {
            OverrideVersion* found = nullptr;
            for (auto& mine : merged.Versions)
                if (mine.Key == version.Key) {
                    found = &mine;
                    break;
                }
            if (!found)
                merged.Versions.push_back(version);
            else if (found->Version < version.Version)
                found->Version = version.Version;
        }
        return merged;
    }
};

}  // namespace Zarvex::DataCacheNS
