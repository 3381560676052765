/*
 * Checks a shared, seedable random generator for repeatability, range limits and even spread. The
 * generator's state is static, so a test that must give the same result on each run seeds it with
 * InitState first. Integer ranges leave out their upper bound while float ranges include it, and
 * the literal types in a call choose between the two overloads.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

using Engine::Random;

namespace {
// Mixes the three kinds of draw so that a difference in any of them shows up. A double holds each
// float and int32_t exactly, so comparing the vectors loses nothing.
std::vector<double> Draws(int32_t seed) {
    Random::InitState(seed);
    std::vector<double> draws;
    for (int i = 0; i < 200; ++i) {
        draws.push_back(Random::Value());
        draws.push_back(Random::Range(-3.5f, 10.0f));
        draws.push_back(Random::Range(0, 1000));
    }
    return draws;
}
}  // namespace

TEST(Random, SeededSequencesRepeatAndDifferBySeed) {
    // Each call seeds again before drawing, so the order in which the two arguments are evaluated
    // does not matter.
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_EQ(Draws(0), Draws(0));
    EXPECT_NE(Draws(42), Draws(43));
    EXPECT_NE(Draws(0), Draws(-1));
}

TEST(Random, IntegerRangeExcludesMaxAndCoversTheRest) {
    struct Case {
        int32_t Min, Max;
    };
    const int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    const Case cases[] = {{0, 1}, {0, 2}, {-5, 5}, {0, 7}, {hi - 3, hi}, {lo, lo + 2}, {lo, hi}};
    Random::InitState(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.Min << ", " << c.Max << ")");
        std::set<int32_t> seen;
        for (int i = 0; i < 20000; ++i) {
            int32_t v = Random::Range(c.Min, c.Max);
            ASSERT_GE(v, c.Min);
            ASSERT_LT(v, c.Max);
            seen.insert(v);
        }
        // Computed in 64 bits because the widest case, lo to hi, is 4294967295 and would overflow
        // int32_t.
        int64_t width = static_cast<int64_t>(c.Max) - c.Min;
        // Only narrow ranges can be covered fully. With at most ten values, 20000 draws miss one
        // with practically no chance; for -5 to 5 all ten of -5 to 4 must appear.
        if (width <= 10) {
            EXPECT_EQ(static_cast<int64_t>(seen.size()), width);
        }
    }
}

TEST(Random, EmptyIntegerRangeAnswersMin) {
    EXPECT_EQ(Random::Range(3, 3), 3);
    // A reversed range counts as empty too and gives its first argument, unlike the float
    // overload, which accepts reversed bounds.
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, IntegerDrawsAreEvenlySpread) {
    Random::InitState(2024);
    int counts[10] = {};
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) ++counts[Random::Range(0, 10)];
    // Each value is expected 10000 times, give or take 1000. The standard deviation is about 95,
    // so an even generator stays far inside.
    for (int count : counts) EXPECT_NEAR(count, kDraws / 10, kDraws / 100);
}

TEST(Random, FloatRangeStaysInsideAndReachesBothEnds) {
    Random::InitState(1);
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
        float reversed = Random::Range(3.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    // A range one step wide shows that both ends come out.
    const float low = 1.0f, high = std::nextafter(1.0f, 2.0f);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 1000 && !(sawLow && sawHigh); ++i) {
        float v = Random::Range(low, high);
        // No float lies between the two bounds, so any other result is outside the range.
        ASSERT_TRUE(v == low || v == high) << v;
        sawLow |= v == low;
        sawHigh |= v == high;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}
