/*
 * Checks a JSON value wrapper that keeps a node together with its compact text, and stores that
 * text as one escaped string in a record's "_json" field. The first tests drive the wrapper
 * directly: what it shares with the node it was given, what comes back after a store and load, how
 * raw text is turned into a node, and how broken records fail. The fixture tests then send a list
 * of wrappers through the engine's record serializer, using a registry filled in SetUp. Several
 * expectations compare exact text, so a change in escaping, number format or field order shows up
 * here.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/LogCapture.h"
#include "engine/reflection/RecordSerializer.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/json/ZarJson.h"

using namespace Zarvex::Json;

namespace {
// A failed load is recorded as a test failure and yields a default wrapper, so the caller's
// remaining checks still run instead of reading an empty optional.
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
    // Wrapping doesn't copy the tree: both sides hold the same node, which is why the "c" added to
    // obj below is visible through the wrapper while its text stays old.
    EXPECT_EQ(wrapped.ToJSONNode().Node(), obj.Node());
    obj["c"] = 2;  // the stored text stays as it was when wrapped
    EXPECT_EQ(wrapped.ToString(), R"({"a":1,"b":[true,"x"]})");
    EXPECT_EQ(static_cast<JSONValue>(wrapped)["c"].AsInt(), 2);
    EXPECT_EQ(wrapped.ToStoredJson(), R"({"_json":"{\"a\":1,\"b\":[true,\"x\"]}"})");
    // A default JSONValue has no node at all and is refused, unlike JSONValue::Null(), which is a
    // real node and can be wrapped.
    EXPECT_THROW(SerializableJSONNode::FromJSONNode(JSONValue()), std::invalid_argument);
}

TEST(SerializableJSONNode, StoreAndLoadGivesTheSameKindAndValue) {
    struct Case {
        const char* name;
        JSONValue node;
        const char* stored;
        // What the reloaded node is and prints. It differs from the stored side just for null: the
        // text null comes back as a String node that prints with quotes.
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
        // The wrapper's text is unchanged by loading even where the node's kind changes, so for
        // null this is still null while the node below prints "null" in quotes.
        EXPECT_EQ(loaded.ToString(), c.stored) << c.name;
        EXPECT_EQ(loaded.ToJSONNode().Type(), c.loadedType) << c.name;
        EXPECT_EQ(loaded.ToJSONNode().ToString(), c.loadedText) << c.name;
        EXPECT_FALSE(loaded.IsNull()) << c.name;
    }
    EXPECT_TRUE(SerializableJSONNode(JSONValue::Null()).IsNull());
}

TEST(SerializableJSONNode, ParseStringResultRules) {
    struct Case {
        // An absent value and an empty string are different inputs: the first gives a Null node,
        // the second a String node with no characters.
        std::optional<std::string> data;
        JSONNodeType type;
        const char* text;
    };
    // Surrounding spaces are dropped before a number is recognised, and 21 digits come back
    // rounded to 15 significant ones. Quoted text with a broken escape isn't an error: the whole
    // input, quotes included, becomes the string.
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
    // A surplus closing bracket throws, where other unparsable text falls back to a plain string.
    EXPECT_THROW(SerializableJSONNode::ParseStringResult(std::string("[1]]")), JSONException);
}

TEST(SerializableJSONNode, BrokenStoredRecordsGiveNothingAndAnErrorLine) {
    Engine::Debug::SetPrintToStderr(false);
    std::vector<std::string> errors;
    // The listener holds a reference to the local vector, so it is removed before the first
    // ASSERT, which could leave the test early.
    int id =
        Engine::Debug::AddListener([&](Engine::LogType type, const std::string& message, const std::string&) {
            if (type == Engine::LogType::Error) errors.push_back(message);
        });
    // Three different failures, each with one error line: text that isn't a record, a good record
    // whose inner text is broken, and a record cut off inside its string. The second one is
    // errors[1] below.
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
    // Takes the inner text itself, not a record with a "_json" field around it.
    loaded.LoadStoredText(std::string("[3]"));
    EXPECT_EQ(loaded.ToJSONNode()[0].AsInt(), 3);
}

namespace {
// The shape of a persisted batch: a record holding a list of wrapped nodes.
struct StoredBatch {
    std::string ID;
    // Keeps 0 when a record has no such field, as the bad-entries test relies on.
    int Attempts = 0;
    std::vector<SerializableJSONNode> Items;
};

class SerializableJSONNodeRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry belongs to the fixture, so each test registers both types afresh and must
        // pass this registry when writing as well as reading.
        SerializableJSONNode::RegisterType(registry);
        registry.Class<StoredBatch>("Tests.StoredBatch")
            .Field("ID", &StoredBatch::ID)
            .Field("Attempts", &StoredBatch::Attempts)
            .Field("Items", &StoredBatch::Items);
    }
    // Reports the reader's message on failure; callers still have to assert the result before
    // dereferencing it.
    std::optional<StoredBatch> Load(std::string_view text) {
        std::string error;
        auto batch = Engine::RecordSerializer::FromJson<StoredBatch>(text, &error, registry);
        EXPECT_TRUE(batch.has_value()) << error;
        return batch;
    }
    Engine::TypeRegistry registry;
};
}  // namespace

TEST_F(SerializableJSONNodeRecordTest, ABatchOfNodesSurvivesTheEngineSerialiser) {
    StoredBatch batch{"b1", 2, {}};
    static constexpr char kText[] = "quote \" line\nfeed, nul \0 tab\t";
    // The explicit length keeps the characters after the embedded nul; building from the pointer
    // alone would stop there. The minus one drops the literal's terminator.
    const std::string text(kText, sizeof kText - 1);
    const JSONValue nodes[] = {
        JSON::Parse(R"({"name":"level_end","params":{"ratio":0.5,"tags":["a","b"]}})"),
        JSONValue(text),
        JSONValue(5),
        JSONValue(-2.5),
        JSONValue(true),
        JSON::Parse("[1,[2,{}]]"),
    };
    for (const JSONValue& node : nodes) batch.Items.emplace_back(node);
    // Added apart from the array because null changes kind on loading: the loop below compares the
    // six nodes, and this seventh item is checked separately.
    batch.Items.emplace_back(JSONValue::Null());

    const std::string stored = Engine::RecordSerializer::ToJson(batch, registry);
    EXPECT_EQ(stored,
              R"({"ID":"b1","Attempts":2,"Items":[)"
              R"({"_json":"{\"name\":\"level_end\",\"params\":{\"ratio\":0.5,\"tags\":[\"a\",\"b\"]}}"},)"
              R"({"_json":"\"quote \\\" line\\nfeed, nul \\u0000 tab\\t\""},)"
              R"({"_json":"5"},{"_json":"-2.5"},{"_json":"true"},{"_json":"[1,[2,{}]]"},{"_json":"null"}]})");

    auto loaded = Load(stored);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->ID, "b1");
    ASSERT_EQ(loaded->Items.size(), batch.Items.size());
    for (std::size_t i = 0; i < std::size(nodes); ++i) {
        const SerializableJSONNode& item = loaded->Items[i];
        EXPECT_EQ(item.ToString(), batch.Items[i].ToString()) << i;
        EXPECT_EQ(item.ToJSONNode().Type(), nodes[i].Type()) << i;
        EXPECT_EQ(item.ToJSONNode().ToString(), nodes[i].ToString()) << i;
        EXPECT_NE(item.ToJSONNode().Node(), nodes[i].Node()) << "a fresh tree after loading";
    }
    // A stored "null" reads back as the text null, as the wrapper's rules say.
    EXPECT_EQ(loaded->Items.back().ToJSONNode().Type(), JSONNodeType::String);
    EXPECT_EQ(loaded->Items[1].ToJSONNode().AsString(), text);
    // Writing the loaded batch again gives the same text.
    EXPECT_EQ(Engine::RecordSerializer::ToJson(*loaded, registry), stored);
}

TEST_F(SerializableJSONNodeRecordTest, BadStoredEntriesLoadEmptyAndKeepTheirText) {
    Engine::LogCapture log;
    // One bad entry doesn't fail the batch, although FromStoredJson returns nothing for the same
    // broken text.
    auto loaded =
        Load(R"({"ID":"b2","Items":[{"_json":"[1]]"},{"_json":null},{},{"_json":7},{"_json":"{\"k\":1}"}]})");
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->Items.size(), 5u);

    // The reader refuses the first: an error line, an empty node, the text kept for the next store.
    const SerializableJSONNode& broken = loaded->Items[0];
    EXPECT_TRUE(broken.IsNull());
    // No node at all, unlike the entries below, which hold a node of type Null; IsNull is true for
    // both.
    EXPECT_FALSE(broken.ToJSONNode().HasNode());
    EXPECT_EQ(broken.ToString(), "[1]]");
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Too many closing brackets"), 1);
    // No text (null, absent, or of the wrong kind) loads as a JSON null.
    for (int i : {1, 2, 3}) {
        EXPECT_EQ(loaded->Items[i].ToJSONNode().Type(), JSONNodeType::Null) << i;
        EXPECT_TRUE(loaded->Items[i].IsNull()) << i;
    }
    EXPECT_EQ(loaded->Items[4].ToJSONNode()["k"].AsInt(), 1);

    // The broken text is written back unchanged, while the absent field and the number 7 both
    // become an explicit null, so the 7 isn't kept.
    EXPECT_EQ(
        Engine::RecordSerializer::ToJson(*loaded, registry),
        R"({"ID":"b2","Attempts":0,"Items":[{"_json":"[1]]"},{"_json":null},{"_json":null},{"_json":null},)"
        R"({"_json":"{\"k\":1}"}]})");
}
