/*
 * The JSON node model is pinned down here: adding, placeholders, typed reads, equality,
 * conversion, iteration, sharing and very deep trees. A JSONValue is a handle, so copies refer to
 * one node, and a handle may also hold no node at all, which differs from a JSON null. Looking up
 * a missing key in an object gives a placeholder that remembers its place; writing through it or
 * making most typed reads inserts a real node there, while comparing, counting or printing does
 * not. Many tests therefore check the parent's ToString after a read, to show whether the read
 * changed the tree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>

#include "foundation/json/ZarJson.h"

using namespace Zarvex::Json;

namespace {

JSONValue Obj() {
    return JSONValue::NewObject();
}
JSONValue Arr() {
    return JSONValue::NewArray();
}

}  // namespace

// Add with a key skips entries with no content or no key. False and empty containers are content
// and stay, so the filter must not be replaced by a test for falsy values.
TEST(JSONObjectAdd, FilteredAddDropsEntriesThatCarryNothing) {
    struct Case {
        const char* name;
        std::string key;
        JSONValue node;
        bool kept;
    };
    const Case cases[] = {
        {"empty text", "name", JSONValue(""), false},
        {"missing text", "name", JSONValue(static_cast<const char*>(nullptr)), false},
        {"json null", "name", JSONValue::Null(), false},
        {"nothing", "name", JSONValue(), false},
        {"empty key", "", JSONValue(5), false},
        {"number", "name", JSONValue(5), true},
        {"false", "name", JSONValue(false), true},
        {"empty object", "name", JSONValue::NewObject(), true},
        {"empty array", "name", JSONValue::NewArray(), true},
        {"text", "name", JSONValue("x"), true},
    };
    for (const auto& c : cases) {
        JSONValue obj = Obj();
        obj.Add(c.key, c.node);
        EXPECT_EQ(obj.Count(), c.kept ? 1 : 0) << c.name;
        EXPECT_EQ(obj.Has(c.key), c.kept) << c.name;
    }
}

// The key setter is less strict than Add: it stores an empty text and even an empty key, and
// refuses only JSON null and a handle without a node. Arrays refuse null by either route.
TEST(JSONObjectAdd, KeySetterStoresEmptyTextsAndEmptyKeysButNeverNulls) {
    JSONValue obj = Obj();
    obj["name"] = "";
    obj[""] = 1;
    obj["n"] = JSONValue::Null();
    obj["m"] = JSONValue();
    EXPECT_EQ(obj.ToString(), R"({"name":"","":1})");

    JSONValue arr = Arr();
    arr.Add(JSONValue::Null());
    arr["x"] = JSONValue::Null();
    EXPECT_EQ(arr.Count(), 0);
}

// An object cannot place a value without a key, so it drops it. An array has no use for keys and
// appends each time, even for arr["x"] = 5, hence [5,5,6].
TEST(JSONObjectAdd, ObjectIgnoresKeylessAddsArrayIgnoresKeys) {
    JSONValue obj = Obj();
    obj.Add("", 5);
    obj.Add(5);
    EXPECT_EQ(obj.ToString(), "{}");

    JSONValue arr = Arr();
    arr.Add(5);
    arr["x"] = 5;
    arr.Add("k", 6);
    EXPECT_EQ(arr.ToString(), "[5,5,6]");
}

// Replacing a value, by setter or by Add, must not move its key to the end, since the written text
// follows insertion order.
TEST(JSONObjectAdd, ReassignedKeyKeepsItsFirstPlace) {
    JSONValue obj = Obj();
    obj["a"] = 1;
    obj["b"] = 2;
    obj["a"] = "again";
    obj.Add("b", 3);
    EXPECT_EQ(obj.ToString(), R"({"a":"again","b":3})");
    EXPECT_EQ(obj.Keys(), (std::vector<std::string>{"a", "b"}));
}

// 7919 leaves 419 modulo 500, which shares no factor with 500, so the 500 steps hit each key once
// but out of numeric order: k0, k419, k338 and so on. Sorted or hashed order would thus be caught.
TEST(JSONObjectAdd, ManyKeysKeepInsertionOrderAndLookUp) {
    JSONValue obj = Obj();
    for (int i = 0; i < 500; ++i) obj["k" + std::to_string((i * 7919) % 500)] = i;
    ASSERT_EQ(obj.Count(), 500);
    for (int i = 0; i < 500; ++i) {
        std::string key = "k" + std::to_string((i * 7919) % 500);
        EXPECT_TRUE(obj.Has(key));
        EXPECT_EQ(obj[key].AsInt(), i);
        EXPECT_EQ(obj.Keys()[static_cast<std::size_t>(i)], key);
        // An integer index into an object means insertion position, not key: obj[1] is the value
        // of k419, which is 1.
        EXPECT_EQ(obj[i].AsInt(), i);
    }
    EXPECT_FALSE(obj.Has("k500"));
    obj["k3"] = "replaced";
    EXPECT_EQ(obj.Count(), 500);
    EXPECT_EQ(obj["k3"].AsString(), "replaced");
}

// These uses must leave the object untouched, so callers can probe for a key without creating it.
TEST(JSONPlaceholder, MissingKeyReadsAsNullWithoutCreatingIt) {
    JSONValue obj = Obj();
    EXPECT_TRUE(obj["missing"] == nullptr);
    EXPECT_TRUE(obj["missing"] == JSONValue());
    EXPECT_EQ(obj["missing"].AsString(), "");
    EXPECT_EQ(obj["missing"].Count(), 0);
    EXPECT_EQ(obj["missing"].ToString(), "null");
    EXPECT_FALSE(obj.Has("missing"));
    EXPECT_EQ(obj.ToString(), "{}");
}

// Reading as a number, bool, array or object stores the default under the key; AsString is the
// exception and leaves the object empty. Adding decides the container: a bare Add makes an array,
// a keyed one an object.
TEST(JSONPlaceholder, TypedReadsInsertTheirDefault) {
    struct Case {
        const char* name;
        // The handle is taken as const and still changes the tree, because const covers the handle
        // and not the node it refers to.
        std::function<void(const JSONValue&)> read;
        const char* written;
    };
    const Case cases[] = {
        {"AsInt", [](const JSONValue& v) { EXPECT_EQ(v.AsInt(), 0); }, R"({"k":0})"},
        {"AsLong", [](const JSONValue& v) { EXPECT_EQ(v.AsLong(), 0); }, R"({"k":0})"},
        {"AsDouble", [](const JSONValue& v) { EXPECT_EQ(v.AsDouble(), 0.0); }, R"({"k":0})"},
        {"AsFloat", [](const JSONValue& v) { EXPECT_EQ(v.AsFloat(), 0.0f); }, R"({"k":0})"},
        {"AsBool", [](const JSONValue& v) { EXPECT_FALSE(v.AsBool()); }, R"({"k":false})"},
        {"AsArray", [](const JSONValue& v) { EXPECT_TRUE(v.AsArray().IsArray()); }, R"({"k":[]})"},
        {"AsObject", [](const JSONValue& v) { EXPECT_TRUE(v.AsObject().IsObject()); }, R"({"k":{}})"},
        {"AsString", [](const JSONValue& v) { EXPECT_EQ(v.AsString(), ""); }, "{}"},
        {"Add(node)", [](const JSONValue& v) { v.Add(1); }, R"({"k":[1]})"},
        {"Add(key, node)", [](const JSONValue& v) { v.Add("x", 1); }, R"({"k":{"x":1}})"},
        {"set by key", [](const JSONValue& v) { v["x"] = 1; }, R"({"k":{"x":1}})"},
    };
    for (const auto& c : cases) {
        JSONValue obj = Obj();
        c.read(obj["k"]);
        EXPECT_EQ(obj.ToString(), c.written) << c.name;
    }
}

// Inserting at the end of a chain first turns each missing parent into an object, so one read of
// root["a"]["b"] as an int writes two levels.
TEST(JSONPlaceholder, ChainOfMissingKeysBecomesChainOfObjects) {
    JSONValue root = Obj();
    EXPECT_EQ(root["a"]["b"].AsInt(), 0);
    EXPECT_EQ(root.ToString(), R"({"a":{"b":0}})");
    root["x"]["y"]["z"] = "deep";
    EXPECT_EQ(root.ToString(), R"({"a":{"b":0},"x":{"y":{"z":"deep"}}})");
}

TEST(JSONPlaceholder, SpentPlaceholderForwardsToTheNodeItInserted) {
    JSONValue root = Obj();
    // Keeps the placeholder handle itself, so that the later calls go through the same one after
    // it has been used up.
    JSONValue slot = root["a"];
    slot["b"] = 1;  // inserts {"b":1} under "a"
    slot["c"] = 2;  // goes to the same object, not to a second insertion
    slot.Add("d", 3);
    EXPECT_EQ(root.ToString(), R"({"a":{"b":1,"c":2,"d":3}})");
    EXPECT_EQ(slot.Count(), 3);
    // Once it has inserted a node, the placeholder no longer equals null and compares as that
    // node.
    EXPECT_FALSE(slot == nullptr);
    EXPECT_TRUE(slot == root["a"]);
    EXPECT_EQ(slot.ToString(), R"({"b":1,"c":2,"d":3})");

    JSONValue number = root["n"];
    // The first read inserts 0; the second must find that 0 and not insert again.
    EXPECT_EQ(number.AsInt(), 0);
    EXPECT_EQ(number.AsInt(), 0);
    EXPECT_TRUE(number == 0);
    EXPECT_EQ(root.ToString(), R"({"a":{"b":1,"c":2,"d":3},"n":0})");
}

// A bad index into an object gives a handle without a node, so nothing can be written through it.
// For an array it gives a placeholder that appends.
TEST(JSONPlaceholder, ArrayOutOfRangeGivesPlaceholderObjectGivesNothing) {
    JSONValue obj = Obj();
    obj["a"] = 1;
    obj["b"] = 2;
    EXPECT_FALSE(obj[5].HasNode());
    EXPECT_FALSE(obj[-1].HasNode());
    EXPECT_EQ(obj[1].AsInt(), 2);

    JSONValue arr = Arr();
    arr.Add(1);
    arr.Add(2);
    JSONValue missing = arr[5];
    EXPECT_EQ(missing.Type(), JSONNodeType::LazyCreator);
    // The index asked for is not kept: arr[5] on two elements lands at index 2, with no padding in
    // between.
    EXPECT_TRUE(missing.AsObject().IsObject());
    EXPECT_EQ(arr.ToString(), "[1,2,{}]");
    // A text key on an array also gives an appending placeholder, so this int read adds a 0 at the
    // end.
    EXPECT_EQ(arr["any key"].AsInt(), 0);
    EXPECT_EQ(arr.ToString(), "[1,2,{},0]");
}

// The caller gets a working object, but it stays detached from the parent. This differs from the
// direct setter, where obj[""] = 1 does store the value.
TEST(JSONPlaceholder, PlaceholderUnderEmptyKeyInsertsNothingButStillReads) {
    JSONValue obj = Obj();
    JSONValue child = obj[""].AsObject();
    child["x"] = 1;
    EXPECT_EQ(obj.ToString(), "{}");
    EXPECT_EQ(child.ToString(), R"({"x":1})");
}

// A handle without a node absorbs reads and writes alike, so long chains need no checks on the
// way. It prints as empty text, whereas a placeholder prints as null.
TEST(JSONValueNothing, ChainsThroughNothingReadAsDefaults) {
    JSONValue nothing;
    EXPECT_EQ(nothing["a"][3]["b"].AsInt(), 0);
    EXPECT_EQ(nothing["a"].AsString(), "");
    EXPECT_FALSE(nothing.AsBool());
    EXPECT_EQ(nothing.Count(), 0);
    EXPECT_FALSE(nothing.AsArray().HasNode());
    nothing["a"] = 5;
    nothing.Add(5);
    EXPECT_FALSE(nothing.HasNode());
    EXPECT_EQ(nothing.ToString(), "");
    EXPECT_EQ(nothing.ToText(), std::nullopt);
    EXPECT_TRUE(nothing.Keys().empty());
    // Leaves ignore keys and indexes.
    JSONValue leaf(5);
    EXPECT_FALSE(leaf["a"].HasNode());
    EXPECT_FALSE(leaf[0].HasNode());
    // Assigning by key to a leaf is ignored and does not turn the leaf into an object.
    leaf["a"] = 1;
    EXPECT_EQ(leaf.ToString(), "5");
}

// Conversions go by the node's text, which gives results that surprise: the number 0 is true as a
// bool, because "0" is neither empty nor "false", and true is 0 as an int, because "true" is no
// number. Fractions are cut toward zero, so -2.7 gives -2, and a decimal comma is not accepted.
TEST(JSONTypedReads, LeavesReadThroughTheirText) {
    struct Case {
        const char* name;
        JSONValue node;
        double asDouble;
        int asInt;
        bool asBool;
        const char* asString;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"number 0", JSONValue(0), 0, 0, true, "0"},
        {"number 2.7", JSONValue(2.7), 2.7, 2, true, "2.7"},
        {"number -2.7", JSONValue(-2.7), -2.7, -2, true, "-2.7"},
        {"text False", JSONValue("False"), 0, 0, false, "False"},
        {"text  TRUE ", JSONValue(" TRUE "), 0, 0, true, " TRUE "},
        {"text empty", JSONValue(""), 0, 0, false, ""},
        {"text 12.5", JSONValue("12.5"), 12.5, 12, true, "12.5"},
        {"text 1,5", JSONValue("1,5"), 0, 0, true, "1,5"},
        {"text NaN", JSONValue("NaN"), nan, 0, true, "NaN"},
        {"bool true", JSONValue(true), 0, 0, true, "true"},
        {"null", JSONValue::Null(), 0, 0, false, "null"},
    };
    for (const auto& c : cases) {
        // NaN is unequal to itself, so it needs its own check in place of the comparison.
        if (std::isnan(c.asDouble))
            EXPECT_TRUE(std::isnan(c.node.AsDouble())) << c.name;
        else
            EXPECT_DOUBLE_EQ(c.node.AsDouble(), c.asDouble) << c.name;
        EXPECT_EQ(c.node.AsInt(), c.asInt) << c.name;
        EXPECT_EQ(c.node.AsBool(), c.asBool) << c.name;
        EXPECT_EQ(c.node.AsString(), c.asString) << c.name;
        EXPECT_EQ(c.node.Value(), c.asString) << c.name;
    }
    JSONValue obj = Obj();
    obj["a"] = 1;
    EXPECT_EQ(obj.Value(), R"({"a":1})");
    EXPECT_TRUE(obj.AsBool());
    EXPECT_EQ(obj.AsInt(), 0);
    EXPECT_TRUE(obj.AsObject() == obj);
    // Asking for the wrong container type gives a handle without a node; nothing is converted.
    EXPECT_FALSE(obj.AsArray().HasNode());
    EXPECT_FALSE(JSONValue(1).AsObject().HasNode());
}

// A plain C++ cast of an out-of-range double is undefined, so the reads must clamp first. 3e9 lies
// above 2147483647 and becomes INT32_MAX, yet fits a 64-bit read as 3000000000; 1e19 is too large
// for both.
TEST(JSONTypedReads, IntegerReadsSaturateAndNaNReadsZero) {
    struct Case {
        double value;
        std::int32_t asInt;
        std::int64_t asLong;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {inf, INT32_MAX, INT64_MAX},
        {-inf, INT32_MIN, INT64_MIN},
        {3e9, INT32_MAX, 3000000000LL},
        {-3e9, INT32_MIN, -3000000000LL},
        {1e19, INT32_MAX, INT64_MAX},
        {-1e19, INT32_MIN, INT64_MIN},
        {2147483647.9, INT32_MAX, 2147483647LL},
        {-2147483648.9, INT32_MIN, -2147483648LL},
        {-0.5, 0, 0},
    };
    for (const auto& c : cases) {
        JSONValue node(c.value);
        EXPECT_EQ(node.AsInt(), c.asInt) << c.value;
        EXPECT_EQ(node.AsLong(), c.asLong) << c.value;
        EXPECT_EQ(node.ToInt(), c.asInt) << c.value;
    }
    // Float reads do not clamp to the largest float: a value beyond the range becomes infinity and
    // keeps its sign.
    EXPECT_EQ(JSONValue(1e300).AsFloat(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(JSONValue(-1e300).AsFloat(), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(JSONValue("1e20").AsLong(), INT64_MAX);
}

// ToText tells "no text" from empty text: null and a missing C string give nullopt, "" gives an
// empty string. Value still spells null out as "null".
TEST(JSONConversions, NodeToTextAndToInt) {
    EXPECT_EQ(JSONValue::Null().ToText(), std::nullopt);
    EXPECT_EQ(JSONValue::Null().Value(), "null");
    EXPECT_EQ(JSONValue(static_cast<const char*>(nullptr)).ToText(), std::nullopt);
    EXPECT_EQ(JSONValue("").ToText(), std::optional<std::string>(""));
    EXPECT_EQ(JSONValue(1.5).ToText(), std::optional<std::string>("1.5"));
    EXPECT_EQ(JSONValue(true).ToText(), std::optional<std::string>("true"));
    JSONValue arr = Arr();
    arr.Add("x");
    EXPECT_EQ(arr.ToText(), std::optional<std::string>(R"(["x"])"));

    JSONValue obj = Obj();
    // Unlike AsInt, which would store a 0 under the key, ToInt only reads.
    EXPECT_EQ(obj["missing"].ToInt(), 0);
    EXPECT_EQ(obj.ToString(), "{}");  // the conversion does not insert
    EXPECT_EQ(JSONValue("42").ToInt(), 42);
}

// In C++ a string literal converts to bool more readily than to std::string, so without a fitting
// overload "text" would silently become true.
TEST(JSONConversions, LiteralsAreNeverTakenForBools) {
    EXPECT_EQ(JSONValue("text").Type(), JSONNodeType::String);
    EXPECT_EQ(JSONValue(true).Type(), JSONNodeType::Bool);
    EXPECT_EQ(JSONValue(1).Type(), JSONNodeType::Number);
    EXPECT_EQ(JSONValue(1.5f).Type(), JSONNodeType::Number);
    EXPECT_EQ(JSONValue(std::uint64_t{7}).Type(), JSONNodeType::Number);
    JSONValue obj = Obj();
    obj["s"] = "text";
    obj["b"] = false;
    EXPECT_EQ(obj.ToString(), R"({"s":"text","b":false})");
}

// The kind of the left node decides. Numbers and texts compare by value, also between separate
// nodes; containers compare by identity, and so do two bool nodes, though a bool node matches a
// plain bool by value. No kind is converted to another, so 1 is not true and "3" is not 3. NaN
// equals itself only as the same node.
TEST(JSONEquality, FollowsTheLeftNodesOwnRules) {
    struct Case {
        const char* name;
        bool result;
        bool expected;
    };
    JSONValue t1(true), t2(true), s("abc"), n(3), nan(std::numeric_limits<double>::quiet_NaN());
    JSONValue obj = Obj(), other = Obj();
    const Case cases[] = {
        {"bool == true", t1 == true, true},
        {"bool == false", t1 == false, false},
        {"distinct bool nodes", t1 == t2, false},
        {"same bool node", t1 == t1, true},
        {"number == int", n == 3, true},
        {"number == int64", n == std::int64_t{3}, true},
        {"number == uint8", n == std::uint8_t{3}, true},
        {"number == float", n == 3.0f, true},
        {"number == number node", n == JSONValue(3), true},
        {"number == 1 vs true", JSONValue(1) == true, false},
        {"number == text", n == "3", false},
        {"number == nothing", n == nullptr, false},
        {"NaN == NaN", nan == std::numeric_limits<double>::quiet_NaN(), false},
        {"NaN node == itself", nan == nan, true},
        {"text == literal", s == "abc", true},
        {"text == std::string", s == std::string("abc"), true},
        {"text == text node", s == JSONValue("abc"), true},
        {"text == other", s == "abd", false},
        {"text 3 == 3", JSONValue("3") == 3, false},
        {"null == null node", JSONValue::Null() == JSONValue::Null(), true},
        {"null == nothing", JSONValue::Null() == nullptr, true},
        {"placeholder == null", obj["x"] == JSONValue::Null(), true},
        {"nothing == nothing", JSONValue() == JSONValue(), true},
        {"nothing == text", JSONValue() == "abc", false},
        {"objects by identity", obj == other, false},
        {"object itself", obj == obj, true},
        {"text != ", s != "abc", false},
        {"reversed", 3 == n, true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
}

// Nodes that compare equal must hash alike. Null and a placeholder are equal to each other, so
// both give 0.
TEST(JSONEquality, HashCodes) {
    EXPECT_EQ(JSONValue("a").HashCode(), JSONValue("a").HashCode());
    EXPECT_EQ(JSONValue(2.5).HashCode(), JSONValue(2.5).HashCode());
    EXPECT_EQ(JSONValue::Null().HashCode(), 0u);
    EXPECT_EQ(Obj()["x"].HashCode(), 0u);
}

// Types outside the accepted set yield a handle without a node, even when a widening would be
// simple, as with a 16-bit int. The caller has to test HasNode.
TEST(JSONFromObject, TakesOnlyTheListedTypes) {
    enum class Colour { Red };
    std::int16_t shortValue = 5;
    EXPECT_FALSE(JSONNode::FromObject(shortValue).HasNode());
    EXPECT_FALSE(JSONNode::FromObject(Colour::Red).HasNode());
    EXPECT_FALSE(JSONNode::FromObject(std::uint32_t{5}).HasNode());
    EXPECT_FALSE(JSONNode::FromObject(std::vector<int>{1}).HasNode());
    EXPECT_FALSE(JSONNode::FromObject(nullptr).HasNode());
    EXPECT_TRUE(JSONNode::FromObject(5) == 5);
    // Numbers are compared as doubles; 2 to the power of 40 is held exactly, so no rounding
    // enters.
    EXPECT_TRUE(JSONNode::FromObject(std::int64_t{1} << 40) == static_cast<double>(std::int64_t{1} << 40));
    EXPECT_TRUE(JSONNode::FromObject(0.5f) == 0.5);
    EXPECT_TRUE(JSONNode::FromObject(std::string("x")) == "x");
    EXPECT_TRUE(JSONNode::FromObject(true) == true);
    JSONValue obj = Obj();
    // An existing node is passed through by identity and not copied, so later changes show on both
    // sides.
    EXPECT_EQ(JSONNode::FromObject(obj).Node(), obj.Node());

    // The runtime-typed form used for dictionaries of any values.
    EXPECT_TRUE(JSONNode::FromObject(std::any(7)) == 7);
    // The contained type must match one of the accepted ones exactly; an int16 in the any is
    // refused just as it is when passed directly.
    EXPECT_FALSE(JSONNode::FromObject(std::any(std::int16_t{7})).HasNode());
    EXPECT_FALSE(JSONNode::FromObject(std::any()).HasNode());
    EXPECT_EQ(JSONNode::FromObject(std::any(obj)).Node(), obj.Node());
}

namespace {
// Stands for a user type that describes itself through ToJSON, here by building a new object on
// each call.
class Point final : public JSONBasedClass {
public:
    JSONValue ToJSON() const override {
        JSONValue obj = JSONValue::NewObject();
        obj["x"] = 1;
        obj["y"] = 2;
        return obj;
    }
};
}  // namespace

// Printing a record, alone or inside an array, goes through its ToJSON, while FromObject gives the
// plain object node and not the record.
TEST(JSONFromObject, RecordGivesItsObject) {
    JSONValue point = JSONValue::Make<Point>();
    EXPECT_EQ(point.ToString(), R"({"x":1,"y":2})");
    EXPECT_EQ(JSONNode::FromObject(point).ToString(), R"({"x":1,"y":2})");
    EXPECT_EQ(JSONNode::FromObject(point).Type(), JSONNodeType::Object);
    JSONValue arr = Arr();
    arr.Add(point);
    EXPECT_EQ(arr.ToString(), R"([{"x":1,"y":2}])");
}

// As gives the concrete container, whose loop must follow insertion order: b, a, c and not sorted.
TEST(JSONIteration, InOrderAndChangesDuringIterationAreErrors) {
    JSONValue obj = JSON::Parse(R"({"b":1,"a":2,"c":3})");
    std::string seen;
    for (const auto& [key, value] : *obj.As<JSONObject>()) seen += key + value.Value();
    EXPECT_EQ(seen, "b1a2c3");
    // Each pass would add a new key such as "bx" while the loop is running; the container has to
    // notice this and throw, not go on over changed storage.
    EXPECT_THROW(for (const auto& entry : *obj.As<JSONObject>()) obj[entry.Key + "x"] = 1, std::logic_error);

    JSONValue arr = JSON::Parse("[1,2,3]");
    int sum = 0;
    for (const auto& element : *arr.As<JSONArray>()) sum += element.AsInt();
    EXPECT_EQ(sum, 6);
    EXPECT_THROW(for (const auto& element : *arr.As<JSONArray>()) arr.Add(element), std::logic_error);
}

// Containers hold the node itself, so a change made after adding shows in both, and looking it up
// from either gives the same identity.
TEST(JSONSharing, NodeInSeveralContainersIsOneNode) {
    JSONValue shared = Obj();
    JSONValue a = Arr(), b = Obj();
    a.Add(shared);
    b["s"] = shared;
    shared["x"] = 1;
    EXPECT_EQ(a.ToString(), R"([{"x":1}])");
    EXPECT_EQ(b.ToString(), R"({"s":{"x":1}})");
    EXPECT_TRUE(a[0] == b["s"]);
}

// One call per level would overflow the stack at a million levels, so parsing, writing and
// destruction must all work iteratively. The inner block makes the first tree's destruction part
// of the test.
TEST(JSONDepth, DeepTreesWriteAndTearDownWithoutRecursion) {
    constexpr int depth = 1'000'000;
    std::string text(depth, '[');
    text += "1";
    text.append(depth, ']');
    {
        JSONValue root = JSON::Parse(text);
        ASSERT_TRUE(root.IsArray());
        EXPECT_EQ(root.ToString(), text);
    }  // destroyed here
    JSONValue chain = Obj();
    JSONValue top = chain;
    // Each step inserts an object under "k" and moves down into it; top keeps hold of the root,
    // since chain ends at the deepest node.
    for (int i = 0; i < depth; ++i) chain = chain["k"].AsObject();
    // Each level adds six characters, {"k": and the closing brace, and the innermost {} adds two.
    // For depth 2 that is {"k":{"k":{}}}, 14 characters.
    EXPECT_EQ(top.ToString().size(), static_cast<std::size_t>(depth) * 6 + 2);
}
