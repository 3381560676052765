#pragma once
#include <any>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/json/JSONNode.h"

namespace Zarvex::Json {

class JSONObject;
class JSONArray;

namespace Detail {
template <class T>
concept BoolType = std::same_as < std::remove_cvref_t<T>,
bool > ;
template <class T>
concept CharType = std::same_as<T, char> || std::same_as<T, wchar_t> || std::same_as<T, char8_t> ||
    std::same_as<T, char16_t> || std::same_as<T, char32_t>;
// Numbers a node can be made of or compared with (8-bit integers included); bool and character types
// are kept apart on purpose so that `true` is never taken for 1 and 'a' never for 97.
template <class T>
concept NumberType =
    std::is_arithmetic_v<std::remove_cvref_t<T>> && !BoolType<T> && !CharType<std::remove_cvref_t<T>>;
}  // namespace Detail

// A shared handle to a node, or to nothing. Every operation on nothing reads as the default (0, false,
// "", nothing), so chains through missing entries never crash.
class JSONValue {
public:
    class KeySlot;

    JSONValue() noexcept = default;
    JSONValue(std::nullptr_t) noexcept {}
    explicit JSONValue(JSONNode* node) noexcept : _node(node) {
        if (_node) _node->Retain();
    }
    JSONValue(const JSONValue& other) noexcept : _node(other._node) {
        if (_node) _node->Retain();
    }
    JSONValue(JSONValue&& other) noexcept : _node(std::exchange(other._node, nullptr)) {}
    ~JSONValue() {
        if (_node) _node->Release();
    }
    // Assigning to a temporary handle (say `arr[0] = x`) would change nothing, so it does not compile.
    JSONValue& operator=(const JSONValue& other) & noexcept {
        JSONValue copy(other);
        std::swap(_node, copy._node);
        return *this;
    }
    JSONValue& operator=(JSONValue&& other) & noexcept {
        JSONValue moved(std::move(other));
        std::swap(_node, moved._node);
        return *this;
    }

    // Leaves. A null `const char*` is a string node over no text.
    JSONValue(const char* text);
    JSONValue(std::string_view text);
    JSONValue(const std::string& text);
    JSONValue(std::string&& text);
    template <Detail::BoolType B>
    JSONValue(B value) : JSONValue(MakeBool(value)) {}
    template <Detail::NumberType N>
    JSONValue(N value) : JSONValue(MakeNumber(static_cast<double>(value))) {}

    template <class T, class... Args>
    static JSONValue Make(Args&&... args) {
        return JSONValue(new T(std::forward<Args>(args)...), Adopt{});
    }
    static JSONValue NewObject();
    static JSONValue NewArray();
    static JSONValue Null();
    static JSONValue MissingText();

    JSONNode* Node() const noexcept { return _node ? _node->Target() : nullptr; }
    template <class T>
    T* As() const noexcept {
        JSONNode* node = Node();
        if constexpr (requires { T::kType; })
            return node && node->Type() == T::kType ? static_cast<T*>(node) : nullptr;
        else
            return dynamic_cast<T*>(node);
    }
    bool HasNode() const noexcept { return _node != nullptr; }
    // Nothing, a JSON null or a placeholder.
    bool IsNullLike() const noexcept { return !_node || _node->IsNullLike(); }
    std::optional<JSONNodeType> Type() const {
        if (JSONNode* node = Node()) return node->Type();
        return std::nullopt;
    }
    bool IsObject() const { return Type() == JSONNodeType::Object; }
    bool IsArray() const { return Type() == JSONNodeType::Array; }
    bool IsString() const { return Type() == JSONNodeType::String; }
    bool IsBool() const { return Type() == JSONNodeType::Bool; }

    KeySlot operator[](std::string_view key) const;
    template <std::integral I>
    requires(!Detail::BoolType<I>) JSONValue operator[](I index) const {
        return GetIndex(index < 0                           ? -1
                        : index > static_cast<I>(INT32_MAX) ? INT32_MAX
                                                            : static_cast<int>(index));
    }
    void Set(std::string_view key, const JSONValue& value) const;

    std::string Value() const;
    int Count() const;
    std::string Stringified() const;
    bool IsNumber() const;
    bool IsNull() const;
    void Add(std::string_view key, const JSONValue& node) const;
    void Add(const JSONValue& node) const;
    void WriteToStringBuilder(std::string& sb, int aIndent, int aIndentInc, JSON_TEXTMODE aMode) const;

    double AsDouble() const;
    int AsInt() const;
    std::int64_t AsLong() const;
    float AsFloat() const;
    std::string AsString() const;
    bool AsBool() const;
    JSONValue AsArray() const;
    JSONValue AsObject() const;

    bool Has(std::string_view key) const;
    std::vector<std::string> Keys() const;

    // Node to text: nothing for a null-like node, the compact text of a container, else Value.
    std::optional<std::string> ToText() const;
    // Node to int: 0 for a null-like node (without inserting), else AsInt.
    int ToInt() const;
    std::string ToString() const;
    std::size_t HashCode() const;

    // A handle to the resolved node (a spent placeholder gives what it inserted).
    JSONValue Resolved() const { return JSONValue(Node()); }

    // Equality with a node, nothing, a text, a number or a bool (hidden friends, so they never take
    // part in comparisons of other types).
    friend bool operator==(const JSONValue& a, const JSONValue& b) { return EqualsNode(a, b); }
    friend bool operator==(const JSONValue& a, std::nullptr_t) { return a.IsNullLike(); }
    friend bool operator==(const JSONValue& a, std::string_view b) { return EqualsText(a, b); }
    friend bool operator==(const JSONValue& a, const std::string& b) { return EqualsText(a, b); }
    friend bool operator==(const JSONValue& a, const char* b) {
        return b ? EqualsText(a, b) : a.IsNullLike();
    }
    template <Detail::BoolType B>
    friend bool operator==(const JSONValue& a, B b) {
        return EqualsBool(a, b);
    }
    template <Detail::NumberType N>
    friend bool operator==(const JSONValue& a, N b) {
        return EqualsNumber(a, static_cast<double>(b));
    }

private:
    friend class JSONNodeArena;
    // Takes the first reference of a node nobody else has seen yet, without an atomic increment.
    struct Adopt {};
    JSONValue(JSONNode* fresh, Adopt) noexcept : _node(fresh) {
        fresh->_refCount.store(1, std::memory_order_relaxed);
    }

    static bool EqualsNode(const JSONValue& a, const JSONValue& b);
    static bool EqualsText(const JSONValue& a, std::string_view b);
    static bool EqualsNumber(const JSONValue& a, double b);
    static bool EqualsBool(const JSONValue& a, bool b);
    JSONValue GetIndex(int index) const;
    static JSONValue MakeBool(bool value);
    static JSONValue MakeNumber(double value);

    JSONNode* _node = nullptr;
};

// What `value[key]` gives: the node read under the key, and an assignment that really sets by key.
class JSONValue::KeySlot : public JSONValue {
public:
    KeySlot(JSONValue parent, std::string_view key);
    KeySlot(const KeySlot&) = default;
    KeySlot& operator=(const JSONValue& value);
    KeySlot& operator=(const KeySlot& value) { return *this = static_cast<const JSONValue&>(value); }

private:
    JSONValue _parent;
    std::string _key;
};

template <class T>
JSONValue JSONNode::FromObject(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, std::any>) {
        return FromObject(static_cast<const std::any&>(value));
    } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
        return {};
    } else if constexpr (std::is_base_of_v<JSONValue, U>) {
        return FromObject(std::any(static_cast<const JSONValue&>(value)));
    } else if constexpr (std::is_same_v<U, std::int32_t> || std::is_same_v<U, float> ||
                         std::is_same_v<U, double> ||
                         (std::is_integral_v<U> && std::is_signed_v<U> && sizeof(U) == 8 &&
                          !Detail::CharType<U>)) {
        return JSONValue(static_cast<double>(value));
    } else if constexpr (std::is_same_v<U, bool>) {
        return JSONValue(value);
    } else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) {
        return JSONValue(std::string_view(value));
    } else if constexpr (std::is_same_v<std::decay_t<T>, const char*> ||
                         std::is_same_v<std::decay_t<T>, char*>) {
        return value ? JSONValue(value) : JSONValue();
    } else if constexpr (requires {
                             value.has_value();
                             *value;
                         }) {
        return value.has_value() ? FromObject(*value) : JSONValue();
    } else {
        // Other integer widths, enumerations, collections and records are not taken.
        return {};
    }
}

}  // namespace Zarvex::Json
