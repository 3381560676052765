#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflection/ValueTraits.h"

namespace Zarvex::Batching {

namespace Detail {
// 32 lower-case hexadecimal digits of a new random (version 4) GUID.
std::string NewBatchId();
// Whole seconds of the device clock's local wall time since 1970.
std::int64_t LocalTimestampSeconds();
}  // namespace Detail

// Entries kept and processed together. Stored as a record of four fields, in this order.
template <typename T>
class Batch {
public:
    std::vector<T> itemsToBatch;
    std::string id;
    std::int64_t creationTsInSeconds = 0;
    std::int32_t attempts = 0;

    // A new empty batch with a fresh id, made now.
    Batch() : id(Detail::NewBatchId()), creationTsInSeconds(Detail::LocalTimestampSeconds()) {}
    // A batch rebuilt from stored fields; the retry count is not kept.
    Batch(std::int32_t creationTsInSeconds, std::vector<T> items, std::int32_t attemptsCount,
          std::int32_t /*queueRetries*/, std::string batchId)
        : itemsToBatch(std::move(items)),
          id(std::move(batchId)),
          creationTsInSeconds(creationTsInSeconds),
          attempts(attemptsCount) {}

    const std::vector<T>& Items() const { return itemsToBatch; }
    int Count() const { return static_cast<int>(itemsToBatch.size()); }
    const std::string& ID() const { return id; }
    std::int32_t Attempts() const { return attempts; }

    // The first entry refreshes the creation time.
    void Add(T item) {
        if (itemsToBatch.empty()) creationTsInSeconds = Detail::LocalTimestampSeconds();
        itemsToBatch.push_back(std::move(item));
    }
};

}  // namespace Zarvex::Batching

namespace Engine {

template <typename T>
struct ValueTraits<Zarvex::Batching::Batch<T>> {
    using B = Zarvex::Batching::Batch<T>;
    static constexpr ValueKind Kind = ValueKind::Record;
    static std::string TypeName(const TypeRegistry& registry) {
        return "Batch<" + ValueTraits<T>::TypeName(registry) + ">";
    }
    static const TypeInfo* ValueType(const TypeRegistry&) { return nullptr; }
    static OrderedJson ToJson(const B& batch, const TypeRegistry& registry) {
        OrderedJson out = OrderedJson::object();
        out["itemsToBatch"] = ValueTraits<std::vector<T>>::ToJson(batch.itemsToBatch, registry);
        out["id"] = batch.id;
        out["creationTsInSeconds"] = batch.creationTsInSeconds;
        out["attempts"] = batch.attempts;
        return out;
    }
    // Missing fields keep their defaults; a field of the wrong shape fails the read, since a
    // batch without its entries or its id cannot be processed.
    static bool FromJson(B& out, const OrderedJson& json, ReadContext& context) {
        if (!json.is_object()) {
            context.Warn("expected an object, found " + std::string(json.type_name()));
            return false;
        }
        B batch(0, {}, 0, 0, {});
        auto field = [&](const char* name, auto& member) {
            auto found = json.find(name);
            if (found == json.end()) return true;
            using M = std::remove_reference_t<decltype(member)>;
            return ValueTraits<M>::FromJson(member, *found, context);
        };
        if (!field("itemsToBatch", batch.itemsToBatch) || !field("id", batch.id) ||
            !field("creationTsInSeconds", batch.creationTsInSeconds) || !field("attempts", batch.attempts))
            return false;
        out = std::move(batch);
        return true;
    }
};

}  // namespace Engine
