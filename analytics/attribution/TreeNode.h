#pragma once
#include <string>

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Attribution {

// One node of a conversion value decision tree: a leaf holds the value; any other node sends
// a parameter at or below its threshold to trueNextNode, above it to falseNextNode.
struct TreeNode {
    static void RegisterType(Engine::TypeRegistry& registry);

    bool isLeaf = false;
    int conversionValue = 0;
    std::string parameter;
    float threshold = 0;
    int falseNextNode = 0;
    int trueNextNode = 0;

    // Throws std::logic_error("Cannot make calculation on Leaf.") on a leaf.
    int GetNextNode(float parameterValue) const;
};

}  // namespace Zarvex::Attribution
