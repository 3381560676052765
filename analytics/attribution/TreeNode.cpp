/*
 * Picks the branch to follow from a decision tree node, and registers the node's fields by name
 * for reflection.
 */
#include "analytics/attribution/TreeNode.h"

#include <stdexcept>

#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Attribution {

int TreeNode::GetNextNode(float parameterValue) const {
    if (isLeaf) throw std::logic_error("Cannot make calculation on Leaf.");
    // A value equal to the threshold takes the true branch: with a threshold of 5, 5.0 goes to
    // trueNextNode and 5.1 to falseNextNode. NaN fails the comparison and so goes to
    // falseNextNode.
    return parameterValue <= threshold ? trueNextNode : falseNextNode;
}

void TreeNode::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<TreeNode>("Zarvex.Attribution.TreeNode")
        .Field("isLeaf", &TreeNode::isLeaf)
        .Field("conversionValue", &TreeNode::conversionValue)
        .Field("parameter", &TreeNode::parameter)
        .Field("threshold", &TreeNode::threshold)
        .Field("falseNextNode", &TreeNode::falseNextNode)
        .Field("trueNextNode", &TreeNode::trueNextNode);
}

}  // namespace Zarvex::Attribution
