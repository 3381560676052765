#pragma once
#include <map>
#include <string>
#include <vector>

#include "analytics/attribution/TreeNode.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Attribution {

// A decision tree with what it reads: revenue per thousand impressions by country code, the
// hours it tracks, and its nodes by index (JSON object keys, "0" the root).
struct AttributionConfig {
    static void RegisterType(Engine::TypeRegistry& registry);

    std::string version;
    int trackedTime = 24;
    std::vector<std::string> parameters;
    std::map<std::string, float> rpm;
    std::map<std::string, TreeNode> tree;
};

}  // namespace Zarvex::Attribution
