#pragma once
#include "foundation/settings/SerializableDictionaryBase.h"

namespace Zarvex::Settings {

// The serialisable dictionary whose values are stored as they are.
template <class K, class V>
class SerializableDictionary : public SerializableDictionaryBase<K, V, V> {
public:
    using SerializableDictionaryBase<K, V, V>::SerializableDictionaryBase;

protected:
    void SetValue(std::vector<V>& storage, std::size_t i, const V& value) override { storage[i] = value; }
    V GetValue(const std::vector<V>& storage, std::size_t i) override { return storage[i]; }
};

}  // namespace Zarvex::Settings
