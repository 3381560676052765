/*
 * Checks the weighted picker by feeding it draws whose result is known in advance. Scripted
 * sources pin exact boundaries, while a seeded generator checks the long-run shares and that equal
 * seeds give equal picks. A pool that has entries but no usable weight yields nullopt, whereas a
 * pool with no entries throws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "foundation/utils/WeightedRandomizer.h"

using Zarvex::Utils::WeightedRandomizer;

namespace {
// A source that answers the given values in turn.
std::function<double()> Sequence(std::vector<double> values) {
    // The counter sits behind a shared pointer, so copies of the returned function advance one
    // common position; the list must not be empty, since its size is the divisor.
    auto at = std::make_shared<std::size_t>(0);
    return [values = std::move(values), at] { return values[(*at)++ % values.size()]; };
}
}  // namespace

TEST(WeightedRandomizer, WalkPicksByWeightWithTiesToTheLaterEntry) {
    WeightedRandomizer<std::string> pick;
    pick.Add(1, "a");
    pick.Add(0, "zero");
    pick.Add(3, "c");
    // Sum 4: dice = value * 4.
    struct Case {
        double value;
        const char* item;
    };
    // 0.2499 gives dice 0.9996, still inside a's weight of 1; 0.25 gives exactly 1, which passes
    // over "a" and the weightless entry to "c".
    const Case cases[] = {{0.0, "a"}, {0.2499, "a"}, {0.25, "c"}, {0.99, "c"}};
    for (const auto& c : cases) EXPECT_EQ(pick.RandomElement(Sequence({c.value})), c.item) << c.value;

    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> uniform(0, 1);
    int counts[2] = {0, 0};
    for (int i = 0; i < 40000; ++i) {
        auto item = pick.RandomElement([&] { return uniform(rng); });
        ASSERT_NE(item, "zero");
        ++counts[*item == "a" ? 0 : 1];
    }
    // The expected share is 1 / 4, and the tolerance allows 800 picks either way out of 40000.
    EXPECT_NEAR(counts[0] / 40000.0, 0.25, 0.02);

    // The engine's draw includes its upper end: the dice equals the sum.
    WeightedRandomizer<std::string> top([](float, float max) { return max; });
    top.Add(1, "a");
    top.Add(3, "c");
    // Placed last so that dice 4, equal to the sum, must still not land on a weightless entry.
    top.Add(0, "zero");
    EXPECT_EQ(top.RandomElement(), "c");
}

TEST(WeightedRandomizer, BadWeightsAndEmptyPools) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    WeightedRandomizer<int> zeros;
    zeros.Add(0, 1);
    zeros.Add(nan, 2);
    zeros.Add(-5, 3);
    EXPECT_EQ(zeros.RandomElement(Sequence({0.5})), std::nullopt);

    WeightedRandomizer<int> mixed;
    mixed.Add(-5, 1);
    mixed.Add(nan, 2);
    mixed.Add(2, 3);
    mixed.Add(0, 4);
    for (double v : {0.0, 0.5, 0.999999}) EXPECT_EQ(mixed.RandomElement(Sequence({v})), 3);

    WeightedRandomizer<int> single;
    single.Add(0.001, 9);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(single.RandomElement(), 9);

    WeightedRandomizer<int> empty;
    try {
        empty.RandomElement();
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Cannot call next on a empty pool !");
    }
    mixed.Clear();
    EXPECT_THROW(mixed.RandomElement(), std::logic_error);
}

TEST(WeightedRandomizer, SeededSourceRepeatsAndEntriesKeepOrder) {
    WeightedRandomizer<int> pick;
    for (int i = 0; i < 5; ++i) pick.Add(i + 1, i);
    // Separate generators keep the two draws equal whichever argument is evaluated first.
    std::mt19937_64 r1(3), r2(3);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(pick.RandomElement([&] { return u(r1); }), pick.RandomElement([&] { return u(r2); }));
    int expected = 0;
    for (const auto& entry : pick) {
        EXPECT_EQ(entry.Item, expected);
        EXPECT_EQ(entry.Weight, expected + 1);
        ++expected;
    }
}
