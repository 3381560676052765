/*
 * Checks the helpers for arrays, lists, dictionaries and single values, along with the weighted
 * random pick. Random picks are tested by repeating them: either a source with a known seed or
 * function is passed in, or the engine's own generator is seeded again and its draws are compared.
 * The remaining tests compare exact texts and contents, including what null, empty and unsupported
 * input gives.
 */
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "foundation/extensions/ArrayExtension.h"
#include "foundation/extensions/DictionaryExtensions.h"
#include "foundation/extensions/ListExtension.h"
#include "foundation/extensions/ObjectExtension.h"
#include "foundation/utils/WeightedRandomizer.h"

using namespace Zarvex::Extensions;

namespace {
// Keeps insertion order, as the dictionaries of the callers do.
using Ordered = std::vector<std::pair<std::string, std::any>>;
}  // namespace

TEST(ArrayExtension, TextIndexLastAndRandom) {
    std::vector<std::string> two{"a", "b"};
    std::vector<std::string> none;
    // The text gives the count, then one tab-indented line per element with commas between them.
    // An empty array keeps the heading, while a null one gives no text at all.
    EXPECT_EQ(ArrayExtension::GetString(&two), std::optional<std::string>("[2]:\n\ta,\n\tb"));
    EXPECT_EQ(ArrayExtension::GetString(&none), std::optional<std::string>("[0]:\n"));
    EXPECT_EQ(ArrayExtension::GetString<int>(nullptr), std::nullopt);
    EXPECT_EQ(ArrayExtension::IndexOf(two, std::string("b")), 1);
    EXPECT_EQ(ArrayExtension::IndexOf(two, std::string("c")), -1);
    EXPECT_EQ(ArrayExtension::Last(two), "b");
    // An empty array gives a default-made element, here an empty string, and not an exception.
    EXPECT_EQ(ArrayExtension::Last(none), "");
    EXPECT_EQ(ArrayExtension::Random(none), "");
    std::vector<int> numbers{10, 20, 30};
    int asked = -1;
    // The comma expression notes the width of the range asked for and then answers 2, which picks
    // numbers[2] = 30. A width of 3 for three elements means the upper bound is exclusive.
    EXPECT_EQ(ArrayExtension::Random(numbers, [&](int lo, int hi) { return asked = hi - lo, 2; }), 30);
    EXPECT_EQ(asked, 3);
}

// Without a source of their own, the array pick and the weighted pick draw from the engine's numbers,
// so seeding the engine repeats them.
TEST(EngineRandomSeam, DefaultDrawsFollowTheEngineSeed) {
    std::vector<int> numbers{10, 20, 30, 40, 50, 60, 70};
    Zarvex::Utils::WeightedRandomizer<int> weighted;
    // Item i has weight i, so the weights add up to 15, the upper end of the float draw below.
    for (int i = 1; i <= 5; ++i) weighted.Add(i, i);

    Engine::Random::InitState(1234);
    std::vector<int> expectedIndexes;
    std::vector<float> expectedDice;
    // The draws alternate between int and float exactly as the second loop uses them. Both kinds
    // advance the same generator, so changing the order or adding a draw in one loop breaks the
    // comparison.
    for (int i = 0; i < 20; ++i) {
        expectedIndexes.push_back(Engine::Random::Range(0, 7));
        expectedDice.push_back(Engine::Random::Range(0.0f, 15.0f));
    }

    Engine::Random::InitState(1234);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(ArrayExtension::Random(numbers), numbers[static_cast<std::size_t>(expectedIndexes[i])])
            << i;
        // The walk over weights 1..5 with the engine's dice.
        double dice = expectedDice[i];
        // Example: dice 4.5 is at least 1, leaving 3.5; that is at least 2, leaving 1.5; that is
        // below 3, so item 3 is picked. The item < 5 test keeps a dice of exactly 15 on the last
        // item.
        int item = 1;
        while (item < 5 && dice >= item) dice -= item++;
        EXPECT_EQ(weighted.RandomElement(), item) << i;
    }
}

TEST(ListExtension, ShuffleAndRandomElement) {
    std::vector<int> one{7};
    Random unused(1);
    ListExtension::Shuffle(one, &unused);
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    Random r1(42), r2(42);
    ListExtension::Shuffle(a, &r1);
    ListExtension::Shuffle(b, &r2);
    EXPECT_EQ(a, b);
    // Equal seeds only prove that the shuffle repeats; sorting shows that no element was lost or
    // doubled.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    Random r3(5), r4(5);
    EXPECT_EQ(ListExtension::RandomElement(a, &r3), ListExtension::RandomElement(a, &r4));
    // Unlike the array pick, the list pick throws when there is nothing to choose from.
    EXPECT_THROW(ListExtension::RandomElement(std::vector<int>{}), std::invalid_argument);
}

TEST(DictionaryExtensions, AddReplacesOnlyWhenAsked) {
    std::map<std::string, int> target{{"a", 1}};
    std::map<std::string, int> other{{"a", 9}, {"b", 2}};
    // With false the existing "a" keeps its 1, yet the new key "b" is still added.
    DictionaryExtensions::Add(target, other, false);
    EXPECT_EQ(target, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    DictionaryExtensions::Add(target, other, true);
    EXPECT_EQ(target, (std::map<std::string, int>{{"a", 9}, {"b", 2}}));
}

TEST(DictionaryExtensions, ConvertToJsonAndSafeStrings) {
    // The entry with the empty key is left out of the result.
    std::vector<std::pair<std::string, int>> ints{{"a", 1}, {"", 2}};
    EXPECT_EQ(DictionaryExtensions::ConvertToJson(&ints).ToString(), R"({"a":1})");
    EXPECT_FALSE(DictionaryExtensions::ConvertToJson<Ordered>(nullptr).HasNode());

    Ordered any{{"n", 3},
                {"s", std::string("x")},
                {"empty", std::string("")},
                {"short", std::int16_t{4}},
                {"list", std::vector<int>{1}},
                {"f", 0.5f}};
    // The empty string, the 16-bit integer and the vector are skipped silently, and the others
    // keep their order.
    EXPECT_EQ(DictionaryExtensions::ConvertToJson(&any).ToString(), R"({"n":3,"s":"x","f":0.5})");

    // Here every value becomes a string. 0.1 + 0.2 is slightly more than 0.3 as a double but is
    // written as 0.3, and 1 << 40 shows that 64-bit values stay whole.
    Ordered safe{{"f", 0.5f}, {"b", true}, {"n", 3}, {"d", 0.1 + 0.2}, {"l", std::int64_t{1} << 40}};
    EXPECT_EQ(DictionaryExtensions::ConvertToSafeStringJSON(&safe).ToString(),
              R"({"f":"0.5","b":"True","n":"3","d":"0.3","l":"1099511627776"})");
}

TEST(ObjectExtension, InvariantTexts) {
    struct Case {
        std::any value;
        std::optional<std::string> text;
    };
    // Floats are written with at most seven significant digits. 0.0001 is still plain while
    // 0.00001 switches to an exponent of at least two digits. An empty value and an unsupported
    // type give no text, which differs from an empty text.
    const Case cases[] = {
        {std::any(), std::nullopt},
        {1.0f / 3, "0.3333333"},
        {12345678.0f, "1.234568E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-42, "-42"},
        {false, "False"},
        {2.5, "2.5"},
        {1e20, "1E+20"},
        {std::uint64_t{18446744073709551615ull}, "18446744073709551615"},
        {std::string("as is"), "as is"},
        {std::vector<int>{}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ObjectExtension::ToStringInvariantCulture(c.value), c.text);
}
