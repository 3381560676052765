#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "foundation/json/ZarJson.h"

using namespace Zarvex::Json;

namespace {
SerializableJSONNode StoreAndLoad(const SerializableJSONNode& node) {
    auto loaded = SerializableJSONNode::FromStoredJson(node.ToStoredJson());
    EXPECT_TRUE(loaded.has_value());
    return loaded.value_or(SerializableJSONNode());
}
}  // namespace

TEST(SerializableJSONNode, WrapsTheNodeAndItsCompactText) {
    JSONValue obj = JSON::Parse(R"({"a":1,"b":[true,"x"]})");
    SerializableJSONNode wrapped = SerializableJSONNode::FromJSONNode(obj);
    EXPECT_EQ(wrapped.ToString(), R"({"a":1,"b":[true,"x"]})");
    EXPECT_EQ(wrapped.ToJSONNode().Node(), obj.Node());
    obj["c"] = 2;  // the stored text stays as it was when wrapped
    EXPECT_EQ(wrapped.ToString(), R"({"a":1,"b":[true,"x"]})");
    EXPECT_EQ(static_cast<JSONValue>(wrapped)["c"].AsInt(), 2);
    EXPECT_EQ(wrapped.ToStoredJson(), R"({"_json":"{\"a\":1,\"b\":[true,\"x\"]}"})");
    EXPECT_THROW(SerializableJSONNode::FromJSONNode(JSONValue()), std::invalid_argument);
}

TEST(SerializableJSONNode, StoreAndLoadGivesTheSameKindAndValue) {
    struct Case {
        const char* name;
        JSONValue node;
        const char* stored;
        JSONNodeType loadedType;
        const char* loadedText;
    };
    const Case cases[] = {
        {"text", JSONValue("abc"), "\"abc\"", JSONNodeType::String, "\"abc\""},
        {"text with quote and line feed", JSONValue("a\"b\nc"), R"("a\"b\nc")", JSONNodeType::String,
         R"("a\"b\nc")"},
        {"number", JSONValue(5), "5", JSONNodeType::Number, "5"},
        {"fraction", JSONValue(2.5), "2.5", JSONNodeType::Number, "2.5"},
        {"bool", JSONValue(true), "true", JSONNodeType::Bool, "true"},
        {"object", JSON::Parse(R"({"k":[1,{"x":"y"}]})"), R"({"k":[1,{"x":"y"}]})", JSONNodeType::Object,
         R"({"k":[1,{"x":"y"}]})"},
        {"null", JSONValue::Null(), "null", JSONNodeType::String, "\"null\""},
    };
    for (const auto& c : cases) {
        SerializableJSONNode wrapped(c.node);
        EXPECT_EQ(wrapped.ToString(), c.stored) << c.name;
        SerializableJSONNode loaded = StoreAndLoad(wrapped);
        EXPECT_EQ(loaded.ToString(), c.stored) << c.name;
        EXPECT_EQ(loaded.ToJSONNode().Type(), c.loadedType) << c.name;
        EXPECT_EQ(loaded.ToJSONNode().ToString(), c.loadedText) << c.name;
        EXPECT_FALSE(loaded.IsNull()) << c.name;
    }
    EXPECT_TRUE(SerializableJSONNode(JSONValue::Null()).IsNull());
}

TEST(SerializableJSONNode, ParseStringResultRules) {
    struct Case {
        std::optional<std::string> data;
        JSONNodeType type;
        const char* text;
    };
    const Case cases[] = {
        {std::nullopt, JSONNodeType::Null, "null"},
        {"[1,2]", JSONNodeType::Array, "[1,2]"},
        {" 42 ", JSONNodeType::Number, "42"},
        {"-7", JSONNodeType::Number, "-7"},
        {"123456789012345678901", JSONNodeType::Number, "1.23456789012346E+20"},
        {"NaN", JSONNodeType::Number, "NaN"},
        {"False", JSONNodeType::Bool, "false"},
        {R"("a\tb\u00e9")", JSONNodeType::String, "\"a\\tb\xC3\xA9\""},
        {R"("bad \u12")", JSONNodeType::String, R"("\"bad \\u12\"")"},
        {"plain words", JSONNodeType::String, "\"plain words\""},
        {"", JSONNodeType::String, "\"\""},
    };
    for (const auto& c : cases) {
        JSONValue node = SerializableJSONNode::ParseStringResult(c.data);
        EXPECT_EQ(node.Type(), c.type) << c.data.value_or("<none>");
        EXPECT_EQ(node.ToString(), c.text) << c.data.value_or("<none>");
    }
    EXPECT_THROW(SerializableJSONNode::ParseStringResult(std::string("[1]]")), JSONException);
}

TEST(SerializableJSONNode, BrokenStoredRecordsGiveNothingAndAnErrorLine) {
    Engine::Debug::SetPrintToStderr(false);
    std::vector<std::string> errors;
    int id = Engine::Debug::AddListener([&](Engine::LogType type, const std::string& message, const std::string&) {
        if (type == Engine::LogType::Error) errors.push_back(message);
    });
    EXPECT_FALSE(SerializableJSONNode::FromStoredJson("not json").has_value());
    EXPECT_FALSE(SerializableJSONNode::FromStoredJson(R"({"_json":"[1]]"})").has_value());
    EXPECT_FALSE(SerializableJSONNode::FromStoredJson(R"({"_json":"x)").has_value());
    Engine::Debug::RemoveListener(id);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[1].find("Too many closing brackets"), std::string::npos);

    // A record without the field loads as a JSON null.
    auto missing = SerializableJSONNode::FromStoredJson("{}");
    ASSERT_TRUE(missing.has_value());
    EXPECT_TRUE(missing->IsNull());
    SerializableJSONNode loaded;
    loaded.LoadStoredText(std::string("[3]"));
    EXPECT_EQ(loaded.ToJSONNode()[0].AsInt(), 3);
}
