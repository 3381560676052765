/*
 * Parses a decision tree file and evaluates it. Parse accepts a text only when it deserializes
 * without a single warning, so evaluation works on values that were really in the file. What Parse
 * does not check is the shape of the tree: missing nodes, unknown parameters and loops show up as
 * exceptions during the walk, and callers must be ready to catch them.
 */
#include "analytics/attribution/ConfigFile.h"

#include <map>
#include <stdexcept>

#include "engine/reflection/RecordSerializer.h"
#include "engine/reflection/TypeRegistry.h"

namespace Zarvex::Attribution {

std::shared_ptr<ConfigFile> ConfigFile::Parse(std::string_view json, std::string* error) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Main().Of<AttributionConfigFile>();
    if (!type) {
        if (error) *error = "the tree file types are not registered";
        return nullptr;
    }
    AttributionConfigFile file;
    auto result = Engine::RecordSerializer::FromJsonOverwrite(json, &file, *type);
    if (!result) {
        if (error) *error = result.Error;
        return nullptr;
    }
    // A node or rate of the wrong kind would leave a default in the middle of the tree.
    if (!result.Warnings.empty()) {
        if (error) *error = result.Warnings.front();
        return nullptr;
    }
    return std::make_shared<ConfigFile>(std::move(file));
}

float ConfigFile::GetRpmForCountry(std::string_view countryCode) const {
    const auto& rates = Config().rpm;
    if (!countryCode.empty()) {
        auto found = rates.find(std::string(countryCode));
        if (found != rates.end()) return found->second;
    }
    // With rates US 5 and DE 3, "DE" gives 3, while "FR" and an empty code both give 5.
    auto us = rates.find("US");
    return us != rates.end() ? us->second : 0.0f;
}

int ConfigFile::UpdateConversionValue(float rpm, int countInterstitial, int countRewarded) const {
    // These keys are the names a node's parameter may use; a new input has to be added here before
    // a tree can read it.
    const std::map<std::string, float> parameters{{"rpm", rpm},
                                                  {"cnt_interstitial", static_cast<float>(countInterstitial)},
                                                  {"cnt_rewarded", static_cast<float>(countRewarded)}};
    const auto& tree = Config().tree;
    int index = 0;
    // A sound tree reaches a leaf before it has visited each of its nodes once.
    for (std::size_t visited = 0;; ++visited) {
        // Nodes are keyed by their decimal index as text, so an empty tree already fails here on
        // "0".
        auto node = tree.find(std::to_string(index));
        if (node == tree.end())
            throw std::runtime_error("Decision tree has no node " + std::to_string(index) + ".");
        // With three nodes, lookups at visited 0, 1 and 2 pass; a fourth means some node came up
        // twice.
        if (visited >= tree.size())
            throw std::runtime_error("Decision tree walk passed " + std::to_string(tree.size()) +
                                     " nodes without reaching a leaf: the tree loops.");
        // Leaves must be answered before the step below, since GetNextNode throws on them.
        if (node->second.isLeaf) return node->second.conversionValue;
        auto parameter = parameters.find(node->second.parameter);
        if (parameter == parameters.end())
            throw std::runtime_error("Decision tree node " + std::to_string(index) +
                                     " reads the unknown parameter '" + node->second.parameter + "'.");
        index = node->second.GetNextNode(parameter->second);
    }
}

}  // namespace Zarvex::Attribution
