#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "foundation/json/ZarJson.h"

using namespace Zarvex::Json;

namespace {
std::string Document(int n) {
    std::string text = "[";
    for (int i = 0; i < n; ++i) {
        if (i) text += ',';
        text += R"({"id":)" + std::to_string(i) + R"(,"name":"runner number )" + std::to_string(i) +
                R"(","ok":true,"tags":["a","b"]})";
    }
    return text + "]";
}
}  // namespace

// Nodes made on short-lived threads are destroyed on another, and the other way round; every tree
// still reads back whole, so no block was handed out twice or lost with its thread.
TEST(JSONNodePool, NodesCrossThreadsAndOutliveTheirMakers) {
    const std::string text = Document(3000);
    for (int round = 0; round < 4; ++round) {
        std::vector<JSONValue> made(6);
        std::vector<std::thread> makers;
        for (auto& slot : made) makers.emplace_back([&slot, &text] { slot = JSON::Parse(text); });
        for (auto& t : makers) t.join();
        for (const auto& tree : made) ASSERT_EQ(tree.ToString(), text);

        JSONValue mine = JSON::Parse(text);
        std::vector<std::thread> droppers;
        for (auto& tree : made)
            droppers.emplace_back([tree = std::move(tree), mine]() mutable {
                EXPECT_EQ(tree.Count(), 3000);
                tree = JSONValue();  // freed here, on a thread that did not make it
                mine = JSONValue();
            });
        for (auto& t : droppers) t.join();
        ASSERT_EQ(mine.ToString(), text);
        ASSERT_EQ(JSON::Parse(text).ToString(), text);
    }
}
