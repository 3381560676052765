/*
 * Stands in for a missing entry until something is stored through it or a typed read other than
 * AsString needs a value, then puts one real node into the parent. Chained lookups only build
 * further placeholders, each holding its parent, so looking alone leaves the tree unchanged. When
 * the parent is itself a placeholder, its Add wraps the new node in an object or array and inserts
 * that in turn, up to the first real container.
 */
#include "foundation/json/JSONLazyCreator.h"

#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONBool.h"
#include "foundation/json/JSONNumber.h"
#include "foundation/json/JSONObject.h"

namespace Zarvex::Json {

// Once spent, every operation goes to the node that was inserted.
#define FORWARD(call) \
    if (JSONNode* target = _inserted.Node()) return target->call

JSONNodeType JSONLazyCreator::Type() const {
    FORWARD(Type());
    return JSONNodeType::LazyCreator;
}

const JSONNode* JSONLazyCreator::ForwardTarget() const {
    if (const JSONNode* target = _inserted.Node()) return target;
    return this;
}

// The placeholder gives up its parent and becomes spent before the parent is touched. For a
// missing "a", Get("a").Get("b").AsInt() makes the inner placeholder call Add("b", 0) on the outer
// one, which builds an object holding b and adds it to the real container under "a". Without a
// parent the value is only kept here.
void JSONLazyCreator::Insert(const JSONValue& value) {
    JSONValue parent = std::move(_node);
    _node = JSONValue();
    _inserted = value;
    if (!parent.HasNode()) return;
    if (_key)
        parent.Node()->Add(*_key, value);
    else
        parent.Node()->Add(value);
}

// The index is not kept: with no key, Insert appends, so a later typed read of element 5 adds its
// value at the end.
JSONValue JSONLazyCreator::Get(int index) {
    FORWARD(Get(index));
    return JSONValue(new JSONLazyCreator(JSONValue(this), std::nullopt));
}

JSONValue JSONLazyCreator::Get(std::string_view key) {
    FORWARD(Get(key));
    return JSONValue(new JSONLazyCreator(JSONValue(this), std::string(key)));
}

void JSONLazyCreator::Set(std::string_view key, const JSONValue& value) {
    FORWARD(Set(key, value));
    JSONValue obj(new JSONObject());
    // Filled before Insert, so the parent receives the complete object in one change.
    obj.Node()->Add(key, value);
    Insert(obj);
}

void JSONLazyCreator::Add(std::string_view key, const JSONValue& node) {
    FORWARD(Add(key, node));
    JSONValue obj(new JSONObject());
    obj.Node()->Add(key, node);
    Insert(obj);
}

void JSONLazyCreator::Add(const JSONValue& node) {
    FORWARD(Add(node));
    JSONValue arr(new JSONArray());
    arr.Node()->Add(node);
    Insert(arr);
}

std::string JSONLazyCreator::Value() const {
    FORWARD(Value());
    return {};
}

int JSONLazyCreator::Count() const {
    FORWARD(Count());
    return 0;
}

std::string JSONLazyCreator::Stringified() const {
    FORWARD(Stringified());
    return {};
}

bool JSONLazyCreator::IsNumber() const {
    FORWARD(IsNumber());
    return false;
}

bool JSONLazyCreator::IsNull() const {
    FORWARD(IsNull());
    return false;
}

void JSONLazyCreator::WriteToStringBuilder(std::string& sb, int aIndent, int aIndentInc,
                                           JSON_TEXTMODE aMode) const {
    FORWARD(WriteToStringBuilder(sb, aIndent, aIndentInc, aMode));
    sb += "null";
}

double JSONLazyCreator::AsDouble() {
    FORWARD(AsDouble());
    Insert(JSONValue(new JSONNumber(0)));
    return 0;
}

int JSONLazyCreator::AsInt() {
    FORWARD(AsInt());
    Insert(JSONValue(new JSONNumber(0)));
    return 0;
}

// Inserts as well: the base version calls the virtual AsDouble, which adds the zero.
std::int64_t JSONLazyCreator::AsLong() {
    FORWARD(AsLong());
    return JSONNode::AsLong();
}

float JSONLazyCreator::AsFloat() {
    FORWARD(AsFloat());
    Insert(JSONValue(new JSONNumber(0)));
    return 0;
}

// Unlike the numeric and bool reads, this inserts nothing and the placeholder stays unspent.
std::string JSONLazyCreator::AsString() {
    FORWARD(AsString());
    return {};
}

bool JSONLazyCreator::AsBool() {
    FORWARD(AsBool());
    Insert(JSONValue(new JSONBool(false)));
    return false;
}

JSONValue JSONLazyCreator::AsArray() {
    FORWARD(AsArray());
    JSONValue arr(new JSONArray());
    // The handle returned is the node that was inserted, so later additions through it reach the
    // tree.
    Insert(arr);
    return arr;
}

JSONValue JSONLazyCreator::AsObject() {
    FORWARD(AsObject());
    JSONValue obj(new JSONObject());
    Insert(obj);
    return obj;
}

bool JSONLazyCreator::EqualsNode(const JSONNode& other) const {
    FORWARD(EqualsNode(other));
    return false;
}

bool JSONLazyCreator::EqualsText(std::string_view text) const {
    FORWARD(EqualsText(text));
    return false;
}

bool JSONLazyCreator::EqualsNumber(double number) const {
    FORWARD(EqualsNumber(number));
    return false;
}

bool JSONLazyCreator::EqualsBool(bool value) const {
    FORWARD(EqualsBool(value));
    return false;
}

// Changes from 0 to the inserted node's hash once the placeholder is spent.
std::size_t JSONLazyCreator::HashCode() const {
    FORWARD(HashCode());
    return 0;
}

#undef FORWARD

}  // namespace Zarvex::Json
