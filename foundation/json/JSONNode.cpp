/*
 * Gives nodes their shared machinery: memory and tear-down, default answers for reads, writing as
 * text, and conversion from C++ values. When the last reference goes, Destroy disposes of the node
 * and queues the containers that this releases, using state kept per thread. The default typed
 * reads start from the virtual Value and pass through AsDouble, so overriding either one changes
 * the reads built on it. Writing keeps an explicit stack of open containers and leaves each leaf
 * to write itself.
 */
#include "foundation/json/JSONNode.h"

#include <cmath>
#include <limits>
#include <vector>

#include "foundation/json/JSON.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONBasedClass.h"
#include "foundation/json/JSONBool.h"
#include "foundation/json/JSONNodeArena.h"
#include "foundation/json/JSONNodePool.h"
#include "foundation/json/JSONNumber.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/JSONString.h"
#include "foundation/json/StringBuilderPool.h"

namespace Zarvex::Json {

namespace {
// Nodes whose count reached zero while another node of this thread is being destroyed; they are
// destroyed by the outermost Destroy, so tearing down a deep tree never recurses.
thread_local bool tDestroying = false;
// Head of a list linked through the nodes' own _nextDoomed, so queueing needs no allocation and
// cannot fail inside a noexcept tear-down.
thread_local const JSONNode* tDoomed = nullptr;

// Truncates toward zero and clamps to the range of Int: for 32 bits, -2.9 gives -2 and 3e9 gives
// 2147483647. The range checks come before the cast because casting an out-of-range double is
// undefined.
template <class Int>
Int Saturate(double value) {
    // NaN fails both comparisons below and would reach the cast.
    if (std::isnan(value)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    // 2^31 or 2^63: the first value past the top, exact as a double.
    constexpr double hi = -lo;
    if (value <= lo) return std::numeric_limits<Int>::min();
    if (value >= hi) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}
}  // namespace

void* JSONNode::operator new(std::size_t size) {
    return JSONNodePool::Allocate(size);
}
// The virtual destructor makes delete pass the size of the actual derived type, so the pool gets
// the same size it was asked for.
void JSONNode::operator delete(void* block, std::size_t size) noexcept {
    JSONNodePool::Free(block, size);
}

void JSONNode::Dispose(const JSONNode* node) noexcept {
    // The slot is read before the destructor ends the node's lifetime. Nonzero means arena memory,
    // which must not go through delete, as that would hand it to the pool.
    if (std::uint16_t slot = node->_slot) {
        const_cast<JSONNode*>(node)->~JSONNode();
        JSONNodeArena::Free(node, slot);
    } else {
        delete node;
    }
}

// For an array holding an array of numbers, the outer call disposes of the first array, whose
// destructor releases the second and re-enters here to queue it. The loop then disposes of the
// second, and its numbers go at once because leaves cannot cascade.
void JSONNode::Destroy(const JSONNode* node) noexcept {
    if (tDestroying) {
        if (node->_leaf) {
            Dispose(node);
        } else {
            node->_nextDoomed = tDoomed;
            tDoomed = node;
        }
        return;
    }
    tDestroying = true;
    Dispose(node);
    while (tDoomed) {
        const JSONNode* next = tDoomed;
        // The node is unlinked before Dispose, which frees it and may push its children onto the
        // same list.
        tDoomed = next->_nextDoomed;
        Dispose(next);
    }
    // Arena frees are counted in batches, so the last batch has to be settled here or its chunk
    // would stay allocated until a later flush.
    JSONNodeArena::FlushFrees();
    tDestroying = false;
}

// A spent placeholder reports the type of the node it inserted, so it is null-like only if that
// node is.
bool JSONNode::IsNullLike() const {
    JSONNodeType type = Type();
    return type == JSONNodeType::Null || type == JSONNodeType::LazyCreator;
}

bool JSONNode::IsContainer() const {
    JSONNodeType type = Type();
    return type == JSONNodeType::Object || type == JSONNodeType::Array || type == JSONNodeType::BasedClass;
}

JSONValue JSONNode::Get(int) {
    return {};
}
JSONValue JSONNode::Get(std::string_view) {
    return {};
}
void JSONNode::Set(std::string_view, const JSONValue&) {}
std::string JSONNode::Value() const {
    return {};
}
int JSONNode::Count() const {
    return 0;
}
std::string JSONNode::Stringified() const {
    return Value();
}
bool JSONNode::IsNumber() const {
    return false;
}
bool JSONNode::IsNull() const {
    return false;
}
void JSONNode::Add(std::string_view, const JSONValue&) {}
// Adding without a key arrives at the keyed overload with an empty key, so a type that overrides
// only that one handles both.
void JSONNode::Add(const JSONValue& node) {
    Add(std::string_view(), node);
}

double JSONNode::AsDouble() {
    double value = 0;
    // Text that is not a number reads as 0, whatever the parser left in value.
    return JSONNumber::TryReadNumber(Value(), value) ? value : 0.0;
}
int JSONNode::AsInt() {
    return Saturate<std::int32_t>(AsDouble());
}
std::int64_t JSONNode::AsLong() {
    return Saturate<std::int64_t>(AsDouble());
}
float JSONNode::AsFloat() {
    double value = AsDouble();
    // Narrowing a finite double beyond the float range is undefined; the float answer is infinity.
    if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    // NaN fails both comparisons and stays NaN through the cast.
    if (value < std::numeric_limits<float>::lowest()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}
std::string JSONNode::AsString() {
    return Value();
}
bool JSONNode::AsBool() {
    std::string text = Value();
    bool value = false;
    if (JSONBool::TryReadBool(text, value)) return value;
    // Text that is not recognized as a bool counts as true unless it is empty.
    return !text.empty();
}
JSONValue JSONNode::AsArray() {
    return {};
}
JSONValue JSONNode::AsObject() {
    return {};
}

bool JSONNode::EqualsNode(const JSONNode&) const {
    return false;
}
bool JSONNode::EqualsText(std::string_view) const {
    return false;
}
bool JSONNode::EqualsNumber(double) const {
    return false;
}
bool JSONNode::EqualsBool(bool) const {
    return false;
}
std::size_t JSONNode::HashCode() const {
    // Identity by address: two nodes with the same content hash differently unless their type
    // overrides this.
    return std::hash<const void*>()(this);
}

std::string JSONNode::ToString() const {
    std::string sb = StringBuilderPool::Get();
    WriteToStringBuilder(sb, 0, 0, JSON_TEXTMODE::Compact);
    // Copied rather than moved, so the grown buffer goes back to the pool for the next caller.
    std::string text = sb;
    StringBuilderPool::Return(std::move(sb));
    return text;
}

JSONValue JSONNode::Parse(std::string_view text) {
    return JSON::Parse(text);
}

namespace {
// Characters that cannot be written as themselves: the C0 controls, the quotation mark, the backslash.
constexpr bool NeedsEscape(unsigned char c) {
    // Bytes from 0x80 up pass unchanged, which keeps UTF-8 sequences whole. The parameter is
    // unsigned because a signed char would make them negative and so less than 0x20.
    return c < 0x20 || c == '"' || c == '\\';
}
}  // namespace

void JSONNode::AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* run = p;
        while (p < end && !NeedsEscape(static_cast<unsigned char>(*p))) ++p;
        // Plain characters are copied a run at a time; the run is empty when two escapes follow
        // each other.
        out.append(run, p);
        if (p == end) break;
        unsigned char c = static_cast<unsigned char>(*p++);
        switch (c) {
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default: {
                // Strict readers refuse raw control characters; ours reads this back as the same text.
                char u[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
                out.append(u, 6);
            }
        }
    }
}

std::string JSONNode::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 10);
    AppendEscaped(out, text);
    return out;
}

// Each turn of the loop writes one child of the innermost open container or closes it. For
// {"a":[1]}, opening the root writes the brace and pushes a frame; the next turn writes the key
// and pushes the array; then come the 1, the closing bracket and the closing brace, each in its
// own turn.
void JSONNode::WriteTree(const JSONNode* root, std::string& sb, int aIndent, int aIndentInc,
                         JSON_TEXTMODE aMode) {
    struct Frame {
        const JSONNode* node;  // a JSONObject or JSONArray
        JSONValue hold;        // keeps a record's ToJSON result alive
        std::size_t index;
        int indent;
        JSON_TEXTMODE mode;
    };
    std::vector<Frame> stack;
    auto newline = [&sb](int spaces) {
        sb += '\n';
        // A negative count would turn into a huge size_t, so it is treated as zero.
        sb.append(static_cast<std::size_t>(spaces < 0 ? 0 : spaces), ' ');
    };
    // Opens a container (or writes a leaf) at the given indent.
    auto open = [&](const JSONNode* node, int indent, JSON_TEXTMODE mode) {
        // A spent placeholder reports the type of what it inserted, so the casts below would be
        // invalid on the placeholder itself.
        node = node->Target();
        JSONValue hold;
        if (node->Type() == JSONNodeType::BasedClass) {
            hold = static_cast<const JSONBasedClass*>(node)->ToJSON();
            if (!hold.Node()) {
                sb += "null";
                return;
            }
            node = hold.Node();
        }
        switch (node->Type()) {
            case JSONNodeType::Object: {
                auto* obj = static_cast<const JSONObject*>(node);
                sb += '{';
                // Children inherit the frame's mode, so an Inline container makes everything
                // beneath it compact too. Moving hold keeps the node pointer valid, as only the
                // ownership moves.
                stack.push_back(
                    {node, std::move(hold), 0, indent, obj->Inline ? JSON_TEXTMODE::Compact : mode});
                break;
            }
            case JSONNodeType::Array: {
                auto* arr = static_cast<const JSONArray*>(node);
                sb += '[';
                stack.push_back(
                    {node, std::move(hold), 0, indent, arr->Inline ? JSON_TEXTMODE::Compact : mode});
                break;
            }
            // A record whose ToJSON gives another record is written as null instead of being
            // converted again, so conversion cannot go on forever.
            case JSONNodeType::BasedClass:
                sb += "null";
                break;
            default:
                node->WriteToStringBuilder(sb, indent, aIndentInc, mode);
                break;
        }
    };
    open(root, aIndent, aMode);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        bool indentMode = frame.mode == JSON_TEXTMODE::Indent;
        int inner = frame.indent + aIndentInc;
        if (frame.node->Type() == JSONNodeType::Object) {
            const auto& entries = static_cast<const JSONObject*>(frame.node)->Entries();
            if (frame.index < entries.size()) {
                const auto& entry = entries[frame.index];
                // The index advances before the child is opened, because the frame cannot be
                // touched afterwards. The comma goes before every entry but the first.
                if (frame.index++ > 0) sb += ',';
                if (indentMode) newline(inner);
                sb += '"';
                AppendEscaped(sb, entry.Key);
                sb += indentMode ? "\" : " : "\":";
                JSON_TEXTMODE mode = frame.mode;
                open(entry.Value.Node(), inner, mode);  // may reallocate the stack: frame is not used after
                continue;
            }
            // An empty container gets this line break too, so in indent mode its two brackets
            // stand on separate lines.
            if (indentMode) newline(frame.indent);
            sb += '}';
        } else {
            const auto& list = static_cast<const JSONArray*>(frame.node)->Elements();
            if (frame.index < list.size()) {
                const auto& element = list[frame.index];
                if (frame.index++ > 0) sb += ',';
                if (indentMode) newline(inner);
                JSON_TEXTMODE mode = frame.mode;
                open(element.Node(), inner, mode);
                continue;
            }
            if (indentMode) newline(frame.indent);
            sb += ']';
        }
        // Also releases a record's converted tree, now that its last child has been written.
        stack.pop_back();
    }
}

// Matches the stored type exactly, without conversions: a short or an unsigned int gives an empty
// value. A string literal is held by std::any as const char* and is matched as that.
JSONValue JSONNode::FromObject(const std::any& value) {
    if (!value.has_value()) return {};
    const std::type_info& type = value.type();
    if (type == typeid(JSONValue)) {
        const JSONValue& node = std::any_cast<const JSONValue&>(value);
        // A record is converted now, so the result is the record's tree at this moment.
        if (auto* record = node.As<JSONBasedClass>()) return record->ToJSON();
        return node;
    }
    if (type == typeid(std::int32_t)) return JSONValue(std::any_cast<std::int32_t>(value));
    if (type == typeid(std::int64_t)) return JSONValue(std::any_cast<std::int64_t>(value));
    // A separate type from int64_t on platforms where that is long; where they are the same, the
    // test above has already answered.
    if (type == typeid(long long)) return JSONValue(std::any_cast<long long>(value));
    if (type == typeid(float)) return JSONValue(std::any_cast<float>(value));
    if (type == typeid(double)) return JSONValue(std::any_cast<double>(value));
    if (type == typeid(bool)) return JSONValue(std::any_cast<bool>(value));
    if (type == typeid(std::string)) return JSONValue(std::any_cast<const std::string&>(value));
    if (type == typeid(const char*)) {
        const char* text = std::any_cast<const char*>(value);
        return text ? JSONValue(text) : JSONValue();
    }
    if (type == typeid(std::string_view)) return JSONValue(std::any_cast<std::string_view>(value));
    return {};
}

}  // namespace Zarvex::Json
