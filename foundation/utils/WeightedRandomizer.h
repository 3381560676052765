#pragma once
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "foundation/extensions/UniformSource.h"

namespace Zarvex::Utils {

// Picks one item with a chance of its weight over the sum of the weights. Negative and NaN weights
// count as 0.
template <class T>
class WeightedRandomizer {
public:
    struct Entry {
        double Weight;
        T Item;
    };
    // A uniform double in [0, 1).
    using RandomSource = std::function<double()>;

    WeightedRandomizer() = default;
    // `engineUniform` stands for the engine's uniform float draw between two ends, both included.
    explicit WeightedRandomizer(Extensions::UniformFloatSource engineUniform)
        : _engineUniform(std::move(engineUniform)) {}

    void Add(double weight, T item) { _pool.push_back({weight, std::move(item)}); }
    void Clear() { _pool.clear(); }

    // The item drawn; none when no entry has a positive weight. Throws for an empty list.
    std::optional<T> RandomElement(const RandomSource& random = {}) const {
        if (_pool.empty()) throw std::logic_error("Cannot call next on a empty pool !");
        double sum64 = 0;
        for (const auto& entry : _pool) sum64 += Weight(entry);
        auto sum = static_cast<float>(sum64);
        double dice = random ? random() * static_cast<double>(sum)
                             : static_cast<double>(Extensions::UniformFloat(_engineUniform, 0.0f, sum));
        const Entry* lastPositive = nullptr;
        for (const auto& entry : _pool) {
            double weight = Weight(entry);
            if (weight <= 0) continue;
            lastPositive = &entry;
            if (dice < weight) return entry.Item;
            dice -= weight;
        }
        // Rounding (a float sum above the exact one, a draw at its upper end) leaves the dice past
        // every entry: that draw belongs to the last entry that can be drawn.
        if (lastPositive) return lastPositive->Item;
        return std::nullopt;
    }

    typename std::vector<Entry>::const_iterator begin() const { return _pool.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return _pool.end(); }

private:
    static double Weight(const Entry& entry) { return entry.Weight > 0 ? entry.Weight : 0.0; }

    std::vector<Entry> _pool;
    Extensions::UniformFloatSource _engineUniform;
};

}  // namespace Zarvex::Utils
