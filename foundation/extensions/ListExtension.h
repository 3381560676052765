#pragma once
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/extensions/ExtensionsRandom.h"

namespace Zarvex::Extensions {

class ListExtension {
public:
    // The element at random.Next(0, count); a time-seeded source when none is given. An empty list is
    // an error.
    template <class T>
    static const T& RandomElement(const std::vector<T>& list, Random* random = nullptr) {
        if (list.empty()) throw std::invalid_argument("ListExtension.RandomElement: the list is empty");
        Random local;
        Random& source = random ? *random : local;
        return list[static_cast<std::size_t>(source.Next(0, static_cast<int>(list.size())))];
    }

    // Fisher-Yates from the end, in place.
    template <class T>
    static void Shuffle(std::vector<T>& list, Random* random = nullptr) {
        if (list.size() < 2) return;
        Random local;
        Random& source = random ? *random : local;
        for (std::size_t n = list.size(); n >= 2; --n) {
            auto k = static_cast<std::size_t>(source.Next(static_cast<int>(n)));
            std::swap(list[k], list[n - 1]);
        }
    }
};

}  // namespace Zarvex::Extensions
