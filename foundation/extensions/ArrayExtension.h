#pragma once
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/extensions/UniformSource.h"

namespace Zarvex::Extensions {

class ArrayExtension {
public:
    // "[n]:\n" then "\t" + each element's text, ",\n" between them; nothing for a missing array.
    template <class T>
    static std::optional<std::string> GetString(const std::vector<T>* array) {
        if (!array) return std::nullopt;
        std::ostringstream text;
        text << "[" << array->size() << "]:\n";
        for (std::size_t i = 0; i < array->size(); ++i) {
            text << "\t" << (*array)[i];
            if (i + 1 < array->size()) text << ",\n";
        }
        return text.str();
    }

    template <class T>
    static int IndexOf(const std::vector<T>& array, const T& item) {
        for (std::size_t i = 0; i < array.size(); ++i)
            if (array[i] == item) return static_cast<int>(i);
        return -1;
    }

    template <class T>
    static T Last(const std::vector<T>& array) {
        return array.empty() ? T{} : array.back();
    }

    // An element at an index drawn in [0, size) by the engine's uniform integer source.
    template <class T>
    static T Random(const std::vector<T>& array, const UniformIntSource& source = {}) {
        if (array.empty()) return T{};
        int index = UniformInt(source, 0, static_cast<int>(array.size()));
        return array[static_cast<std::size_t>(index)];
    }
};

}  // namespace Zarvex::Extensions
