/*
 * Turns decision trees from JSON text into a ConfigFile and checks the conversion value that a
 * walk over them answers. The fixture registers the types first, then a test parses its text and
 * walks the tree through UpdateConversionValue. Loops, missing nodes and unknown parameters pass
 * the parse and show up as exceptions during the walk, while broken JSON or a field of the wrong
 * kind makes the parse itself answer null.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/AnalyticsTypes.h"
#include "analytics/attribution/ConfigFile.h"
#include "analytics/attribution/TreeNode.h"
#include "foundation/FoundationTypes.h"
#include "playerdata/store/PlayerDataStoreTypes.h"

#include "tests/analytics/AttributionTreeFile.h"

namespace {

using Zarvex::Attribution::ConfigFile;
using Zarvex::Attribution::TreeNode;

using Tests::AttributionTreeFile;

// The text lands directly between the braces of "tree", so it must be comma-separated index and
// node pairs without braces around them.
std::string TreeOf(const std::string& nodes) {
    return R"({"conversion_value": {"version": "x", "rpm": {"US": 1}, "tree": {)" + nodes + "}}}";
}

class DecisionTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& types = Engine::TypeRegistry::Main();
        Zarvex::RegisterFoundationTypes(types);
        Zarvex::RegisterPlayerDataStoreTypes(types);
        Zarvex::RegisterAnalyticsTypes(types);
    }
    // A null result is recorded as a non-fatal failure with the parser's text, because ASSERT
    // macros cannot be used in a function that returns a value. Callers must still stop on null
    // before they use the file.
    static std::shared_ptr<ConfigFile> Parse(const std::string& json) {
        std::string error;
        auto file = ConfigFile::Parse(json, &error);
        EXPECT_NE(file, nullptr) << error;
        return file;
    }
};

TEST_F(DecisionTreeTest, TheTreeFileReadsAndWalksFromNodeZeroToALeaf) {
    auto file = Parse(AttributionTreeFile);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Config().version, "dt-2");
    EXPECT_EQ(file->Config().trackedTime, 48);
    EXPECT_EQ(file->GetRpmForCountry("FR"), 4.0f);
    EXPECT_EQ(file->GetRpmForCountry(""), 12.5f) << "an empty code takes the US rate";
    EXPECT_EQ(file->GetRpmForCountry("ZZ"), 12.5f) << "so does an unknown one";

    struct Case {
        float rpm;
        int interstitials;
        int value;
    };
    // Two cases sit exactly on a threshold. With {40, 2}, 2 <= 2 leads to leaf 1, so the high rate
    // is not looked at; with {5, 3}, 3 > 2 leads to node 2 and 5 <= 5 to leaf 3. A rate of 5.5
    // goes on to leaf 4.
    for (const auto& c : std::vector<Case>{{40, 0, 5}, {40, 2, 5}, {5, 3, 20}, {4, 9, 20}, {5.5f, 3, 40}})
        EXPECT_EQ(file->UpdateConversionValue(c.rpm, c.interstitials, 0), c.value)
            << "rpm " << c.rpm << ", interstitials " << c.interstitials;
}

TEST_F(DecisionTreeTest, ALeafCannotChooseAndABrokenTreeFailsInsteadOfLooping) {
    TreeNode leaf;
    leaf.isLeaf = true;
    try {
        leaf.GetNextNode(1);
        ADD_FAILURE() << "a leaf answered a next node";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Cannot make calculation on Leaf.");
    }

    struct Case {
        const char* what;
        std::string nodes;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"cycle",
         R"("0": {"parameter": "rpm", "threshold": 5, "trueNextNode": 1, "falseNextNode": 1},
            "1": {"parameter": "rpm", "threshold": 5, "trueNextNode": 0, "falseNextNode": 0})",
         "the tree loops"},
        {"self loop", R"("0": {"parameter": "rpm", "threshold": 5, "trueNextNode": 0, "falseNextNode": 0})",
         "the tree loops"},
        {"dangling", R"("0": {"parameter": "rpm", "threshold": 5, "trueNextNode": 7, "falseNextNode": 7})",
         "no node 7"},
        {"no root", R"("3": {"isLeaf": true, "conversionValue": 9})", "no node 0"},
        {"unknown parameter", R"("0": {"parameter": "speed", "threshold": 5, "trueNextNode": 0})",
         "unknown parameter 'speed'"},
    };
    // All these trees must parse, since the fault is expected from the walk. The rate of 1 is
    // below the threshold of 5, so "cycle" goes from 0 to 1 and back to 0, and "dangling" asks for
    // node 7.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto file = Parse(TreeOf(c.nodes));
        ASSERT_NE(file, nullptr);
        try {
            file->UpdateConversionValue(1, 0, 0);
            ADD_FAILURE() << "answered a value";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }

    std::string error;
    EXPECT_EQ(ConfigFile::Parse("{ broken", &error), nullptr);
    EXPECT_FALSE(error.empty());
    // The error text still holds the message of the parse above, so only the null result says
    // anything about this one.
    EXPECT_EQ(ConfigFile::Parse(TreeOf(R"("0": {"isLeaf": "yes"})"), &error), nullptr)
        << "a node of the wrong kind is no tree";
}

}  // namespace
