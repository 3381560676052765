/*
 * Passes each operation of a handle on to the node it holds and answers with a default when it
 * holds none. The constructors and factories here wrap new nodes. Text conversion and equality
 * sort out null-like handles first, then ask the resolved node. A KeySlot remembers its parent and
 * key, so assigning to it goes back through the parent's Set.
 */
#include "foundation/json/JSONValue.h"

#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONBool.h"
#include "foundation/json/JSONNull.h"
#include "foundation/json/JSONNumber.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/JSONString.h"

namespace Zarvex::Json {

// The pointer is tested first because std::string must not be built from a null one.
JSONValue::JSONValue(const char* text)
    : JSONValue(text ? Make<JSONString>(std::string(text)) : Make<JSONString>()) {}
JSONValue::JSONValue(std::string_view text) : JSONValue(Make<JSONString>(std::string(text))) {}
JSONValue::JSONValue(const std::string& text) : JSONValue(Make<JSONString>(text)) {}
JSONValue::JSONValue(std::string&& text) : JSONValue(Make<JSONString>(std::move(text))) {}

JSONValue JSONValue::MakeBool(bool value) {
    return Make<JSONBool>(value);
}
JSONValue JSONValue::MakeNumber(double value) {
    return Make<JSONNumber>(value);
}
JSONValue JSONValue::NewObject() {
    return Make<JSONObject>();
}
JSONValue JSONValue::NewArray() {
    return Make<JSONArray>();
}
JSONValue JSONValue::Null() {
    return Make<JSONNull>();
}
JSONValue JSONValue::MissingText() {
    return Make<JSONString>();
}

JSONValue::KeySlot JSONValue::operator[](std::string_view key) const {
    return KeySlot(*this, key);
}
// The index comes already clamped from operator[]: for a 64-bit index, -7 arrives as -1 and
// 5000000000 as 2147483647.
JSONValue JSONValue::GetIndex(int index) const {
    return _node ? _node->Get(index) : JSONValue();
}
void JSONValue::Set(std::string_view key, const JSONValue& value) const {
    if (_node) _node->Set(key, value);
}

std::string JSONValue::Value() const {
    return _node ? _node->Value() : std::string();
}
int JSONValue::Count() const {
    return _node ? _node->Count() : 0;
}
std::string JSONValue::Stringified() const {
    return _node ? _node->Stringified() : std::string();
}
bool JSONValue::IsNumber() const {
    return _node && _node->IsNumber();
}
// Narrower than IsNullLike(): a handle without a node gives false here and true there.
bool JSONValue::IsNull() const {
    return _node && _node->IsNull();
}
void JSONValue::Add(std::string_view key, const JSONValue& node) const {
    if (_node) _node->Add(key, node);
}
void JSONValue::Add(const JSONValue& node) const {
    if (_node) _node->Add(node);
}
void JSONValue::WriteToStringBuilder(std::string& sb, int aIndent, int aIndentInc,
                                     JSON_TEXTMODE aMode) const {
    if (_node) _node->WriteToStringBuilder(sb, aIndent, aIndentInc, aMode);
}

double JSONValue::AsDouble() const {
    return _node ? _node->AsDouble() : 0.0;
}
int JSONValue::AsInt() const {
    return _node ? _node->AsInt() : 0;
}
std::int64_t JSONValue::AsLong() const {
    return _node ? _node->AsLong() : 0;
}
float JSONValue::AsFloat() const {
    return _node ? _node->AsFloat() : 0.0f;
}
std::string JSONValue::AsString() const {
    return _node ? _node->AsString() : std::string();
}
bool JSONValue::AsBool() const {
    return _node && _node->AsBool();
}
JSONValue JSONValue::AsArray() const {
    return _node ? _node->AsArray() : JSONValue();
}
JSONValue JSONValue::AsObject() const {
    return _node ? _node->AsObject() : JSONValue();
}

// As() gives null for anything but an object, so an array or a leaf has no keys.
bool JSONValue::Has(std::string_view key) const {
    auto* obj = As<JSONObject>();
    return obj && obj->Has(key);
}

std::vector<std::string> JSONValue::Keys() const {
    auto* obj = As<JSONObject>();
    return obj ? obj->Keys() : std::vector<std::string>();
}

std::optional<std::string> JSONValue::ToText() const {
    if (IsNullLike()) return std::nullopt;
    JSONNode* node = Node();
    if (node->IsContainer()) return node->ToString();
    // A string node without text gives nothing here, while Value() would give "".
    if (auto* text = dynamic_cast<JSONString*>(node); text && text->IsMissing()) return std::nullopt;
    return node->Value();
}

int JSONValue::ToInt() const {
    return IsNullLike() ? 0 : _node->AsInt();
}
std::string JSONValue::ToString() const {
    return _node ? _node->ToString() : std::string();
}
// Hashes the resolved node, as EqualsNode compares resolved nodes, so a spent placeholder and the
// node it inserted hash alike.
std::size_t JSONValue::HashCode() const {
    return _node ? Node()->HashCode() : 0;
}

// The base is initialised before the members, so parent is still intact for the Get and is moved
// from only afterwards.
JSONValue::KeySlot::KeySlot(JSONValue parent, std::string_view key)
    : JSONValue(parent.HasNode() ? parent._node->Get(key) : JSONValue()),
      _parent(std::move(parent)),
      _key(key) {}

// Sets the key in the parent, then refreshes this handle. Without a parent node the assignment is
// dropped.
JSONValue::KeySlot& JSONValue::KeySlot::operator=(const JSONValue& value) {
    if (!_parent.HasNode()) return *this;
    JSONValue keep(value);  // value may be this very slot
    _parent._node->Set(_key, keep);
    // The cast picks the base class assignment; a plain one would call this operator again without
    // end.
    static_cast<JSONValue&>(*this) = _parent._node->Get(_key);
    return *this;
}

// Equality: same reference, then both null-like, then a null-like left side, then the left node's own
// comparison with the right operand.
bool JSONValue::EqualsNode(const JSONValue& a, const JSONValue& b) {
    const JSONNode* x = a.Node();
    const JSONNode* y = b.Node();
    if (x == y) return true;
    bool aNull = a.IsNullLike();
    bool bNull = b.IsNullLike();
    if (aNull && bNull) return true;
    if (aNull) return false;
    // Only a right side without a node stops here, as y is dereferenced next; a JSON null on the
    // right still goes to the left node's comparison.
    if (!y) return false;
    return x->EqualsNode(*y);
}
// The null-like test also keeps Node() from being dereferenced when there is none.
bool JSONValue::EqualsText(const JSONValue& a, std::string_view b) {
    return !a.IsNullLike() && a.Node()->EqualsText(b);
}
// An empty handle does not equal 0, although AsDouble() reads it as 0.
bool JSONValue::EqualsNumber(const JSONValue& a, double b) {
    return !a.IsNullLike() && a.Node()->EqualsNumber(b);
}
bool JSONValue::EqualsBool(const JSONValue& a, bool b) {
    return !a.IsNullLike() && a.Node()->EqualsBool(b);
}

}  // namespace Zarvex::Json
