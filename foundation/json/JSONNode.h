#pragma once
#include <any>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/json/JSONNodeType.h"
#include "foundation/json/JSONTextMode.h"

namespace Zarvex::Json {

class JSONValue;
class JSONNodeArena;

// The abstract base of every node. Nodes are shared by reference count (JSONValue is the handle);
// there is no parent pointer, the same node may sit in several containers at once.
class JSONNode {
public:
    JSONNode(const JSONNode&) = delete;
    JSONNode& operator=(const JSONNode&) = delete;
    virtual ~JSONNode() = default;

    virtual JSONNodeType Type() const = 0;

    // Indexers. Reads never fail: a missing entry gives a placeholder or nothing.
    virtual JSONValue Get(int index);
    virtual JSONValue Get(std::string_view key);
    virtual void Set(std::string_view key, const JSONValue& value);

    virtual std::string Value() const;
    virtual int Count() const;
    virtual std::string Stringified() const;
    virtual bool IsNumber() const;
    virtual bool IsNull() const;
    virtual void Add(std::string_view key, const JSONValue& node);
    virtual void Add(const JSONValue& node);
    virtual void WriteToStringBuilder(std::string& stringBuilder, int aIndent, int aIndentInc,
                                      JSON_TEXTMODE aMode) const = 0;

    // Typed reads; a placeholder inserts the value it reads.
    virtual double AsDouble();
    virtual int AsInt();
    virtual std::int64_t AsLong();
    virtual float AsFloat();
    virtual std::string AsString();
    virtual bool AsBool();
    virtual JSONValue AsArray();
    virtual JSONValue AsObject();

    // This node's own comparison with a right operand of each kind; the null-like steps are done by
    // the equality operators before these are asked.
    virtual bool EqualsNode(const JSONNode& other) const;
    virtual bool EqualsText(std::string_view text) const;
    virtual bool EqualsNumber(double number) const;
    virtual bool EqualsBool(bool value) const;
    virtual std::size_t HashCode() const;

    // The node that stands for this one: a spent placeholder stands for what it inserted. Only
    // placeholders forward, so the common case costs no call.
    const JSONNode* Target() const { return _forwards ? ForwardTarget() : this; }
    JSONNode* Target() { return const_cast<JSONNode*>(static_cast<const JSONNode*>(this)->Target()); }
    bool IsNullLike() const;
    bool IsContainer() const;

    // The compact text of the node.
    std::string ToString() const;

    static JSONValue Parse(std::string_view text);
    static std::string Escape(std::string_view text);
    static void AppendEscaped(std::string& out, std::string_view text);

    template <class T>
    static JSONValue FromObject(const T& value);
    static JSONValue FromObject(const std::any& value);

    // Nodes come from the node pool (the reader's from its document's arena); a larger or
    // over-aligned node from the general allocator.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* block, std::size_t size) noexcept;
    static void operator delete(void* block, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }

    void Retain() const noexcept { _refCount.fetch_add(1, std::memory_order_relaxed); }
    void Release() const noexcept {
        // A sole owner cannot race with anyone (taking a reference needs one), so it skips the
        // read-modify-write.
        if (_refCount.load(std::memory_order_acquire) == 1 ||
            _refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            Destroy(this);
    }

protected:
    JSONNode() = default;
    enum class Kind : std::uint8_t { Holder, Leaf, Forwarder };
    // Leaves hold no other node, so destroying one never cascades; forwarders answer ForwardTarget.
    explicit JSONNode(Kind kind) : _leaf(kind == Kind::Leaf), _forwards(kind == Kind::Forwarder) {}
    virtual const JSONNode* ForwardTarget() const { return this; }
    // Writes a container and everything below it without recursion, so depth from outside input
    // cannot exhaust the stack.
    static void WriteTree(const JSONNode* root, std::string& sb, int aIndent, int aIndentInc,
                          JSON_TEXTMODE aMode);

private:
    friend class JSONValue;
    friend class JSONNodeArena;
    static void Destroy(const JSONNode* node) noexcept;
    // Runs the destructor and gives the memory back where it came from.
    static void Dispose(const JSONNode* node) noexcept;

    mutable std::atomic<std::uint32_t> _refCount{0};
    const bool _leaf = false;
    const bool _forwards = false;
    std::uint16_t _slot = 0;  // the place in its arena chunk; 0 for a node from the pool
    mutable const JSONNode* _nextDoomed = nullptr;
};

}  // namespace Zarvex::Json
