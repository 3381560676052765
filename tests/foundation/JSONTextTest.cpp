/*
 * Tables of input and expected output pin down most of the number text, the writer and the reader.
 * Tolerant reading is checked by writing the tree back out, so those rows rely on the writer
 * tested before them. The last two tests work without tables of texts: one sends every control
 * character through both directions, the other compares number text with the C library.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

#include "foundation/json/ZarJson.h"

using namespace Zarvex::Json;

namespace {
// A result without a node becomes a marker that no row expects, so a lost root fails as a plain
// mismatch.
std::string Reparsed(std::string_view text) {
    JSONValue root = JSON::Parse(text);
    return root.HasNode() ? root.ToString() : std::string("<nothing>");
}
}  // namespace

TEST(JSONNumberText, FifteenDigitsInvariant) {
    struct Case {
        double value;
        const char* text;
    };
    // Plain digits are used while the decimal exponent lies between -5 and 15, both excluded:
    // 0.0001 stays plain and 0.00001 becomes 1E-05, 999999999999999 stays plain and 1e15 becomes
    // 1E+15. Rounding to 15 digits turns 0.1 + 0.2, stored as about 0.30000000000000004, into 0.3.
    const Case cases[] = {
        {100, "100"},
        {1.5, "1.5"},
        {0.1, "0.1"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1e15, "1E+15"},
        {999999999999999, "999999999999999"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {1e-300, "1E-300"},
        {1.5e300, "1.5E+300"},
        {-123456.789, "-123456.789"},
        {0, "0"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JSONValue(c.value).ToString(), c.text) << c.value;
        EXPECT_EQ(JSONValue(c.value).Value(), c.text) << c.value;
    }
}

TEST(JSONNumberText, Reading) {
    struct Case {
        const char* text;
        bool reads;
        double value;
    };
    // Too large is refused but too small is accepted as zero: 1e400 fails, 1e-400 reads as 0. A
    // comma is refused both as decimal point and as thousands separator.
    const Case cases[] = {
        {"12", true, 12},       {" -1.5 ", true, -1.5}, {"+3", true, 3},      {".5", true, 0.5},
        {"5.", true, 5},        {"1E+15", true, 1e15},  {"1e-5", true, 1e-5}, {"1.5E3", true, 1500},
        {"1e400", false, 0},    {"-1e400", false, 0},   {"1e-400", true, 0},  {"1,5", false, 0},
        {"1,000", false, 0},    {"0x1F", false, 0},     {"inf", false, 0},    {"nan", false, 0},
        {"infinity", false, 0}, {"1e", false, 0},       {"", false, 0},       {"-", false, 0},
        {".", false, 0},        {"1.2.3", false, 0},    {"1 2", false, 0},    {"--1", false, 0},
    };
    for (const auto& c : cases) {
        // No row expects -99, so a success that leaves value unset is caught.
        double value = -99;
        EXPECT_EQ(JSONNumber::TryReadNumber(c.text, value), c.reads) << c.text;
        if (c.reads) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
    double value = 0;
    EXPECT_TRUE(JSONNumber::TryReadNumber(" NaN ", value) && std::isnan(value));
    EXPECT_TRUE(JSONNumber::TryReadNumber("-Infinity", value) && value < 0 && std::isinf(value));
}

TEST(JSONWriter, CompactFormAndEscapes) {
    JSONValue obj = JSONValue::NewObject();
    obj["id"] = 7;
    obj["name"] = "ab";
    // AsArray on the absent key puts an array into obj, and tags refers to that same node, so the
    // later Add calls show up in obj's text.
    JSONValue tags = obj["tags"].AsArray();
    tags.Add("x");
    tags.Add("y");
    obj["ok"] = true;
    EXPECT_EQ(obj.ToString(), R"({"id":7,"name":"ab","tags":["x","y"],"ok":true})");

    struct Case {
        std::string text;
        std::string written;
    };
    // Control characters without a short escape get four lower-case hex digits; 0x7f and UTF-8
    // bytes go out unchanged. The explicit length 3 carries the zero byte, where a plain literal
    // would end at the a.
    const Case cases[] = {
        {"a\"b\\c", R"("a\"b\\c")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {std::string("\x01\x0b\x1f", 3), R"("\u0001\u000b\u001f")"},
        {std::string("a\0b", 3), R"("a\u0000b")"},
        {"/ é €", "\"/ é €\""},
        {"\x7f", "\"\x7f\""},
    };
    for (const auto& c : cases) EXPECT_EQ(JSONValue(c.text).ToString(), c.written);
    EXPECT_EQ(JSONValue(static_cast<const char*>(nullptr)).ToString(), "\"\"");
    EXPECT_EQ(JSONValue::Null().ToString(), "null");
    EXPECT_EQ(JSONNode::Escape("q\"\n"), "q\\\"\\n");
    JSONValue keyed = JSONValue::NewObject();
    keyed["a\"b"] = 1;
    EXPECT_EQ(keyed.ToString(), R"({"a\"b":1})");
}

TEST(JSONWriter, IndentModeAndInlineContainers) {
    JSONValue root = JSON::Parse(R"({"a":1,"b":[1,2],"c":{}})");
    std::string text;
    root.WriteToStringBuilder(text, 0, 2, JSON_TEXTMODE::Indent);
    EXPECT_EQ(text, "{\n  \"a\" : 1,\n  \"b\" : [\n    1,\n    2\n  ],\n  \"c\" : {\n  }\n}");

    // Inline changes this array alone; the object around it stays indented.
    root["b"].As<JSONArray>()->Inline = true;
    text.clear();
    root.WriteToStringBuilder(text, 0, 2, JSON_TEXTMODE::Indent);
    EXPECT_EQ(text, "{\n  \"a\" : 1,\n  \"b\" : [1,2],\n  \"c\" : {\n  }\n}");
}

// Missing closing brackets are no error, but a bare value still being read at the end is not
// stored: {"a":1 gives {}, while the inner object of {"a":{"b":1} is kept. Either closing bracket
// ends either kind of container.
TEST(JSONParser, TolerantReading) {
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {R"({"a":"","b":null,"":1,"c":2})", R"({"c":2})"},
        {R"([ "", null, 1 ])", R"(["",1])"},
        {"{a:1}", R"({"a":1})"},
        {R"({"a":TRUE,"b":Null,"c":abc,"d":"1"})", R"({"a":true,"c":"abc","d":"1"})"},
        {R"({"a":1 2})", R"({"a":12})"},
        {"{\"a\":\"x\ny\",\"b\":\"x\ty\"}", R"({"a":"xy","b":"x\ty"})"},
        {R"({"a":1)", "{}"},
        {R"({"a":{"b":1})", R"({"a":{"b":1}})"},
        {R"({"a":1])", R"({"a":1})"},
        {R"([1,2})", "[1,2]"},
        {R"("{\"a\":1}")", R"({"a":1})"},
        {R"({"a":1E+15,"b":NaN,"c":1e400,"d":-Infinity})",
         R"({"a":1E+15,"b":NaN,"c":"1e400","d":-Infinity})"},
        {R"({"e":"\u00e9","f":"\u00E9"})", R"({"e":"é","f":"é"})"},
        {R"({"a":"\/\q\"\\"})", R"({"a":"/q\"\\"})"},
        {R"({"a":"\ud83d\ude00","b":"\ud83d","c":"\ude00x","d":"\ud83d\u0041"})",
         "{\"a\":\"\xF0\x9F\x98\x80\",\"b\":\"\xEF\xBF\xBD\",\"c\":\"\xEF\xBF\xBDx\",\"d\":\"\xEF\xBF\xBD"
         "A\"}"},
        {R"(["\u0000"])", R"(["\u0000"])"},
        {R"({"a":1,"a":2})", R"({"a":2})"},
        {R"({"a" : { } , "b" : [ ] })", R"({"a":{},"b":[]})"},
        {"{\"k\":[1,\r\n2]}", R"({"k":[1,2]})"},
        {R"({"":{"x":1}})", "{}"},
        {R"({}1,)", "{}"},
        {R"({\"a\":1})", R"({"a":1})"},
        {"[\"a\"b]", R"(["ab"])"},
    };
    for (const auto& c : cases) EXPECT_EQ(Reparsed(c.text), c.written) << c.text;
}

TEST(JSONParser, QuotedTokensStayTextsUnquotedOnesAreRead) {
    JSONValue root = JSON::Parse(R"({"a":"1","b":1,"c":"true","d":true,"e":"null"})");
    EXPECT_TRUE(root["a"].IsString());
    EXPECT_TRUE(root["b"].IsNumber());
    EXPECT_TRUE(root["c"].IsString());
    EXPECT_TRUE(root["d"].IsBool());
    EXPECT_TRUE(root["e"].IsString());
    EXPECT_EQ(root["e"].AsString(), "null");
}

TEST(JSONParser, NothingForEmptyTextAndBareValues) {
    // A bare value is not an error by itself, it just yields no node. Followed by a comma it
    // fails, as the row "1," in the next test shows.
    for (const char* text : {"", "123", "\"abc\"", "abc", "  "}) {
        JSON::ParseResult result = JSON::TryParse(text);
        EXPECT_TRUE(result.Ok()) << text;
        EXPECT_FALSE(result.Root.HasNode()) << text;
    }
}

TEST(JSONParser, Failures) {
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"[1]]", JSON::TooManyClosingBrackets},
        {"}", JSON::TooManyClosingBrackets},
        {"\"", JSON::QuotationMarksMessedUp},
        {R"({"a":"abc})", JSON::QuotationMarksMessedUp},
        {R"({"a":"abc\)", JSON::QuotationMarksMessedUp},
        {R"(["\u12"])", JSON::BadUnicodeEscape},
        {R"(["\uZZZZ"])", JSON::BadUnicodeEscape},
        {R"(["\u12)", JSON::BadUnicodeEscape},
        {"1,", JSON::ValueOutsideContainer},
        {"\"x\",[1]", JSON::ValueOutsideContainer},
    };
    for (const auto& c : cases) {
        JSON::ParseResult result = JSON::TryParse(c.text);
        // A failure discards what was read before it: [1]] holds a complete array, yet no root
        // comes back.
        EXPECT_FALSE(result.Root.HasNode()) << c.text;
        EXPECT_EQ(result.Error, std::optional<std::string>(c.error)) << c.text;
        try {
            JSON::Parse(c.text);
            ADD_FAILURE() << "no failure for " << c.text;
        } catch (const JSONException& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    // A backslash outside quotes skips the next character even at the end.
    EXPECT_EQ(Reparsed("[1]\\"), "[1]");
    EXPECT_EQ(JSONNode::Parse("[1]").ToString(), "[1]");
}

TEST(JSONParser, ControlCharactersWrittenEscapedReadBackAsTheSameText) {
    std::string text;
    // The loop includes the line breaks, which the reader drops when raw inside quotes, so the
    // text survives just because the writer escapes them.
    for (int c = 0; c < 0x20; ++c) text += static_cast<char>(c);
    text += "\"\\end";
    JSONValue arr = JSONValue::NewArray();
    arr.Add(text);
    std::string written = arr.ToString();
    for (char c : written) EXPECT_GE(static_cast<unsigned char>(c), 0x20u);
    EXPECT_EQ(JSON::Parse(written)[0].AsString(), text);
}

TEST(JSONNumberText, MatchesTheCLocaleGeneralFormatOnRandomDoubles) {
    std::mt19937_64 rng(15);
    // The reference text follows the process locale, so the match needs the decimal point of the C
    // locale.
    auto check = [](double value) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.15G", value);
        std::string text;
        JSONNumber::AppendNumberText(text, value);
        ASSERT_EQ(text, expected) << std::hexfloat << value;
    };
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t bits = rng();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // Infinities and NaN are skipped because %G spells them INF and NAN, unlike the number
        // text expected here.
        if (std::isfinite(value)) check(value);
        check(std::uniform_real_distribution<double>(-1e4, 1e4)(rng));
        check(static_cast<double>(rng() % 100000) / 1000.0);
    }
    // Values whose shortest digits are 16 long and end in 5 sit near a rounding boundary.
    for (double value : {0.1234567890123455, 1.000000000000005, 9.999999999999995, 999999999999999.5,
                         0.000012345678901234, 1e-5, 9.99999999999999e14, 9.999999999999999e14, 5e-324})
        check(value);
}
