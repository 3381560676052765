#pragma once
#include <unordered_map>

#include "foundation/extensions/DictionaryExtensions.h"
#include "foundation/pooling/GenericPool.h"

namespace Zarvex::Pooling {

// The pool of parameter dictionaries: new ones reserve the default capacity, returned ones come back
// empty and keep their grown capacity.
template <class K, class V>
class DictPool : public GenericPool<std::unordered_map<K, V>> {
public:
    using Dict = std::unordered_map<K, V>;
    using Item = typename GenericPool<Dict>::Item;

    DictPool(std::size_t dictDefaultCapacity, std::size_t poolDefaultCapacity)
        : GenericPool<Dict>({}, poolDefaultCapacity), _defaultCapacity(dictDefaultCapacity) {}

    // A pooled dictionary holding the entries of `dict` (none gives an empty one).
    template <class Map>
    Item GetCopyOf(const Map* dict) {
        Item copy = this->GetOne();
        if (dict) Extensions::DictionaryExtensions::Add(*copy, *dict, false);
        return copy;
    }
    Item GetCopyOf(std::nullptr_t) { return this->GetOne(); }

protected:
    Item GetNewInstance() override {
        auto dict = std::make_unique<Dict>();
        dict->reserve(_defaultCapacity);
        return dict;
    }
    Item ClearItem(Item dict) override {
        dict->clear();
        return dict;
    }

private:
    std::size_t _defaultCapacity;
};

}  // namespace Zarvex::Pooling
