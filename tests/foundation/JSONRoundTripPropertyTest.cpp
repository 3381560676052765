/*
 * Each random tree is written compactly, read back, compared node by node with its source, then
 * written again to the identical text. The comparison shows what the reader changed; the second
 * write shows that a number already rounded to 15 digits rounds no further. One generator feeds
 * all the trees, so each depends on the draws before it and a late tree cannot be rebuilt without
 * making the earlier ones.
 */
#include <gtest/gtest.h>

#include <random>

#include "foundation/json/ZarJson.h"

using namespace Zarvex::Json;

namespace {

// Random trees without nulls and without empty texts (the two things the model drops by design).
class TreeMaker {
public:
    explicit TreeMaker(unsigned seed) : _rng(seed) {}

    JSONValue Container(int depth) {
        bool object = Pick(2) == 0;
        JSONValue node = object ? JSONValue::NewObject() : JSONValue::NewArray();
        int count = static_cast<int>(Pick(depth > 3 ? 3 : 7));
        for (int i = 0; i < count; ++i) {
            // A container at depth 6 gets leaves alone, which bounds the recursion at seven levels
            // counting the root.
            JSONValue child = Pick(4) == 0 && depth < 6 ? Container(depth + 1) : Leaf();
            if (object)
                node[Text() + "#" + std::to_string(i)] = child;  // keys unique within the object
            else
                node.Add(child);
        }
        return node;
    }

private:
    // Gives 0 to n - 1, both ends included, so Pick(6) gives 0 to 5. With n zero the unsigned n -
    // 1 would wrap to the largest size.
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(_rng); }

    std::string Text() {
        static const char* const pieces[] = {
            "a",    "Z",    " ",    "\t",   "\n", "\r", "\"", "\\",     "/",
            "{",    "}",    "[",    "]",    ":",  ",",  "é",  "€",      "\xF0\x9F\x98\x80",
            "\x01", "\x1f", "null", "true", "12", "-",  "e",  "\\u0041"};
        std::string text;
        std::size_t length = 1 + Pick(8);
        for (std::size_t i = 0; i < length; ++i) text += pieces[Pick(std::size(pieces))];
        // The counted constructor keeps the zero byte; appending a "\0" literal would add nothing.
        if (Pick(20) == 0) text += std::string(1, '\0');
        return text;
    }

    JSONValue Leaf() {
        switch (Pick(6)) {
            case 0:
                return JSONValue(Text());
            case 1:
                return JSONValue(Pick(2) == 0);
            case 2:
                // The shift of 0 to 63 bits spreads whole numbers over many magnitudes; those past
                // 15 digits lose their tail in the text.
                return JSONValue(static_cast<double>(static_cast<std::int64_t>(_rng()) >> Pick(64)));
            case 3:
                return JSONValue(std::uniform_real_distribution<double>(-1e6, 1e6)(_rng));
            case 4: {
                static const double specials[] = {0.0,
                                                  -0.0,
                                                  1e-5,
                                                  1e15,
                                                  1e300,
                                                  -1e-300,
                                                  std::numeric_limits<double>::quiet_NaN(),
                                                  std::numeric_limits<double>::infinity(),
                                                  -std::numeric_limits<double>::infinity()};
                return JSONValue(specials[Pick(std::size(specials))]);
            }
            default:
                return JSONValue(std::ldexp(std::uniform_real_distribution<double>(1, 2)(_rng),
                                            static_cast<int>(Pick(400)) - 200));
        }
    }

    std::mt19937_64 _rng;
};

// Same shape, same kinds, same texts; numbers as their 15-digit text.
void ExpectSameTree(const JSONValue& a, const JSONValue& b, const std::string& path) {
    // A fatal assertion leaves just the current call, so after one child differs its siblings are
    // still compared.
    ASSERT_EQ(a.Type(), b.Type()) << path;
    ASSERT_EQ(a.Count(), b.Count()) << path;
    if (a.IsObject()) {
        auto keysA = a.Keys(), keysB = b.Keys();
        ASSERT_EQ(keysA, keysB) << path;
        for (const auto& key : keysA) ExpectSameTree(a[key], b[key], path + "/" + key);
    } else if (a.IsArray()) {
        for (int i = 0; i < a.Count(); ++i) ExpectSameTree(a[i], b[i], path + "/" + std::to_string(i));
    } else {
        // Texts are compared because NaN never equals itself, and because 1234567890123456 comes
        // back as 1.23456789012346E+15.
        ASSERT_EQ(a.Value(), b.Value()) << path;
    }
}

}  // namespace

TEST(JSONRoundTripProperty, TenThousandRandomTreesSurviveWriteAndRead) {
    TreeMaker maker(20240611);
    for (int i = 0; i < 10000; ++i) {
        JSONValue tree = maker.Container(0);
        std::string text = tree.ToString();
        JSON::ParseResult read = JSON::TryParse(text);
        ASSERT_TRUE(read.Ok()) << *read.Error << " in " << text;
        ExpectSameTree(tree, read.Root, "tree " + std::to_string(i) + " " + text);
        ASSERT_EQ(read.Root.ToString(), text);
    }
}
