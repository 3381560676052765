#pragma once
#include <vector>

namespace Zarvex::GDPR {

// A dictionary as two arrays in the same order, the form the answers are written in as JSON.
template <class K, class V>
struct Wrapper {
    std::vector<K> keys;
    std::vector<V> values;
};

}  // namespace Zarvex::GDPR
