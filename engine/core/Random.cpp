#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace Engine {
namespace {
// xoshiro128**: small, fast, and good enough for gameplay draws.
struct Generator {
    uint32_t s[4];

    void Seed(uint64_t seed) {
        // splitmix64 spreads any seed, 0 included, over the whole state.
        for (int i = 0; i < 4; i += 2) {
            uint64_t z = (seed += 0x9e3779b97f4a7c15ull);
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            z ^= z >> 31;
            s[i] = static_cast<uint32_t>(z);
            s[i + 1] = static_cast<uint32_t>(z >> 32);
        }
    }

    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    uint32_t Next() {
        uint32_t result = Rotl(s[1] * 5, 7) * 9;
        uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

Generator& TheGenerator() {
    static Generator generator = [] {
        Generator g;
        std::random_device device;
        g.Seed((static_cast<uint64_t>(device()) << 32) | device());
        return g;
    }();
    return generator;
}
}  // namespace

void Random::InitState(int32_t seed) {
    TheGenerator().Seed(static_cast<uint32_t>(seed));
}

float Random::Value() {
    // 2^24 evenly spaced values from 0 to 1; the top one is exactly 1.
    constexpr uint32_t kTop = (1u << 24) - 1;
    uint32_t k = TheGenerator().Next() >> 8;
    return static_cast<float>(static_cast<double>(k) / kTop);
}

float Random::Range(float min, float max) {
    // lerp gives exactly min at 0 and exactly max at 1, and stays between them.
    return std::lerp(min, max, Value());
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Multiply-and-reject: unbiased for every span.
    Generator& g = TheGenerator();
    uint64_t m = static_cast<uint64_t>(g.Next()) * span;
    if (static_cast<uint32_t>(m) < span) {
        uint32_t threshold = (0u - span) % span;
        while (static_cast<uint32_t>(m) < threshold) m = static_cast<uint64_t>(g.Next()) * span;
    }
    return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

}  // namespace Engine
