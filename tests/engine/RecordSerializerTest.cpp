/*
 * Checks the conversion of registered records to compact JSON and back, using the fixture types
 * and two small ones of its own. ToJson is compared with exact text, so field order and number
 * format are part of what is fixed here. Reading reports on two levels: text that is not a JSON
 * object fails as a whole, while a single unsuitable value only adds a warning and leaves its
 * field alone. Each test gets its own registry, filled in SetUp before any conversion.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/reflection/RecordSerializer.h"
#include "tests/engine/ReflectFixtures.h"

using namespace ReflectFixtures;
using Engine::RecordSerializer;

namespace {
struct FloatBox {
    float value = 0;
};
struct Maybe {
    std::optional<int> count;
    std::optional<Point> at;
};

// Copies the bytes out so that floats can be compared exactly; with == alone, -0.0 and 0.0 would
// pass as equal.
std::uint32_t Bits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

class RecordSerializerTest : public ::testing::Test {
protected:
    // Runs before each test on a new fixture object, so registrations do not carry over. FloatBox
    // and Maybe are added here because only these tests use them.
    void SetUp() override {
        RegisterAll(registry);
        registry.Class<FloatBox>("Tests.FloatBox").Field("value", &FloatBox::value);
        registry.Class<Maybe>("Tests.Maybe").Field("count", &Maybe::count).Field("at", &Maybe::at);
    }
    Engine::TypeRegistry registry;
};
}  // namespace

TEST_F(RecordSerializerTest, WritesTheCompactFormInDeclarationOrder) {
    Settings settings;
    settings.origin = {0.25f, -1};
    settings.path = {{1, 2}, {0.1f, 0}};
    // Inserted as b then a, but written as a then b, since std::map iterates in key order. The
    // fields themselves follow the order in which they were registered, whole floats keep a ".0",
    // and the enum appears as its number.
    settings.prices = {{"b", 2}, {"a", 1}};
    EXPECT_EQ(
        RecordSerializer::ToJson(settings, registry),
        R"({"count":3,"ratio":0.5,"title":"race","level":3,"spawn":{"x":1.0,"y":2.0,"z":3.0},)"
        R"("origin":{"x":0.25,"y":-1.0},"path":[{"x":1.0,"y":2.0},{"x":0.1,"y":0.0}],"prices":{"a":1,"b":2}})");
}

TEST_F(RecordSerializerTest, WritesBaseFieldsFirstAndMarkedPrivateFieldsOnly) {
    Logger logger;
    logger.name = "log";
    // The private _capacity is registered as serialized and must appear, while _scratch, private
    // without that flag, must not.
    logger.SetCapacity(4);
    EXPECT_EQ(RecordSerializer::ToJson(logger, registry),
              R"({"name":"log","enableLogs":false,"level":2,"_capacity":4})");
    // Through a base reference the object's own type is written.
    const Component& component = logger;
    EXPECT_EQ(RecordSerializer::ToJson(component, registry), RecordSerializer::ToJson(logger, registry));
}

TEST_F(RecordSerializerTest, FloatsRoundTripBitForBit) {
    struct Case {
        float value;
        const char* text;  // null: only the round trip is checked
    };
    const Case cases[] = {
        {0.1f, "0.1"},
        {1e-45f, "1e-45"},
        {FLT_MAX, "3.4028235e+38"},
        {-0.0f, "-0.0"},
        {0.0f, "0.0"},
        {1.0f, "1.0"},
        {-FLT_MAX, nullptr},
        {FLT_MIN, nullptr},
        {1.0f / 3.0f, nullptr},
        {16777216.0f, nullptr},
        {123456.789f, nullptr},
        {3.14159265f, nullptr},
        {1e10f, nullptr},
        {7.038531e-26f, nullptr},
    };
    for (const Case& c : cases) {
        FloatBox box{c.value};
        std::string text = RecordSerializer::ToJson(box, registry);
        if (c.text) {
            // The text must be the short form that still identifies the float: 0.1f is written as
            // 0.1, not as the longer decimal expansion of its double value.
            EXPECT_EQ(text, std::string(R"({"value":)") + c.text + "}");
        }
        auto back = RecordSerializer::FromJson<FloatBox>(text, nullptr, registry);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(Bits(back->value), Bits(c.value)) << text;
    }

    // A seeded sweep over bit patterns of finite floats.
    std::mt19937 random(12345);
    // Patterns with all exponent bits set are infinities or NaNs, which JSON numbers cannot
    // express, so they are skipped. That is about one in 256.
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        FloatBox box{value};
        std::string text = RecordSerializer::ToJson(box, registry);
        auto back = RecordSerializer::FromJson<FloatBox>(text, nullptr, registry);
        ASSERT_TRUE(back.has_value()) << text;
        // ASSERT stops at the first mismatch, where EXPECT could print thousands of them.
        ASSERT_EQ(Bits(back->value), bits) << text;
    }
}

TEST_F(RecordSerializerTest, ReadsByExactNamesKeepingDefaultsAndIgnoringUnknownKeys) {
    Settings settings;
    auto result = RecordSerializer::FromJsonOverwrite(
        R"({"Count":99,"title":"night","level":0,"extra":{"deep":[1]},"origin":{"y":5},"hidden":false,"shared":1})",
        settings, registry);
    ASSERT_TRUE(result.Ok) << result.Error;
    // Unknown keys, differently cased names and fields kept out of the stored form are passed over
    // without a warning.
    EXPECT_TRUE(result.Warnings.empty());
    EXPECT_EQ(settings.count, 3);  // "Count" is not "count"
    EXPECT_EQ(settings.title, "night");
    EXPECT_EQ(settings.level, Level::Error);
    // Only y was given, so the nested record is filled in place and x keeps its value.
    EXPECT_EQ(settings.origin.x, 0.0f);
    EXPECT_EQ(settings.origin.y, 5.0f);
    EXPECT_EQ(settings.ratio, 0.5f);
    EXPECT_TRUE(settings.hidden);    // not a stored field
    EXPECT_EQ(Settings::shared, 9);  // statics are not stored
}

TEST_F(RecordSerializerTest, ValuesOfTheWrongShapeKeepTheirDefaultsAndAreReported) {
    Settings settings;
    auto result = RecordSerializer::FromJsonOverwrite(
        R"({"count":"ten","ratio":2,"title":7,"level":1.5,"path":[{"x":1},{"x":"no"}],"origin":{"x":true},)"
        R"("prices":{"a":1,"b":1.5},"spawn":[1,2,3]})",
        settings, registry);
    // Unsuitable values do not fail the read; they are listed in Warnings, each with the path to
    // the value.
    ASSERT_TRUE(result.Ok);
    EXPECT_EQ(settings.count, 3);
    EXPECT_EQ(settings.ratio, 2.0f);  // an integer is a fine float
    EXPECT_EQ(settings.title, "race");
    EXPECT_EQ(settings.level, Level::Info);
    // Both elements exist: the second is built with its defaults, and only its x is refused.
    ASSERT_EQ(settings.path.size(), 2u);  // a bad field of an element keeps that field's default
    EXPECT_EQ(settings.path[0].x, 1.0f);
    EXPECT_EQ(settings.path[1].x, 0.0f);
    EXPECT_EQ(settings.origin.x, 0.0f);
    EXPECT_TRUE(settings.prices.empty());  // a bad element rejects the whole map (lists alike)
    // A vec3 is stored as an object with x, y and z, so an array is the wrong shape for it.
    EXPECT_EQ(settings.spawn, glm::vec3(1, 2, 3));
    std::string all;
    for (const auto& warning : result.Warnings) all += warning + "\n";
    // One warning for each refused value: count, title, level, path[1].x, origin.x, prices.b and
    // spawn. The integer given for ratio is accepted and adds none.
    EXPECT_EQ(result.Warnings.size(), 7u) << all;
    for (const char* path : {"count", "title", "level", "path[1].x", "origin.x", "prices.b", "spawn"})
        EXPECT_NE(all.find(path), std::string::npos) << path << " in\n" << all;
}

TEST_F(RecordSerializerTest, BadTextIsAnErrorAndLeavesTheRecordAlone) {
    // Besides broken text, the list has valid JSON that is not an object, such as null and 42, and
    // an object with a trailing comma.
    const char* texts[] = {"", "{", "not json", "[1,2]", "null", "42", R"({"count":1,})"};
    for (const char* text : texts) {
        Settings settings;
        // 11 differs from the default of 3, so a record that was reset and not left alone would be
        // noticed.
        settings.count = 11;
        auto result = RecordSerializer::FromJsonOverwrite(text, settings, registry);
        EXPECT_FALSE(result.Ok) << text;
        EXPECT_FALSE(result.Error.empty()) << text;
        EXPECT_EQ(settings.count, 11) << text;
        std::string error;
        EXPECT_FALSE(RecordSerializer::FromJson<Settings>(text, &error, registry).has_value());
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST_F(RecordSerializerTest, IntegersOutsideTheFieldsRangeAreRefused) {
    struct Case {
        const char* text;
        bool fits;
    };
    // The pairs sit on either side of the int32_t limits: 2147483647 fits and 2147483648 does not.
    // A number with a fraction part fits only if that part is zero, so 12.0 is taken and 12.5
    // refused.
    const Case cases[] = {{R"({"count":2147483647})", true},  {R"({"count":2147483648})", false},
                          {R"({"count":-2147483648})", true}, {R"({"count":-2147483649})", false},
                          {R"({"count":12.0})", true},        {R"({"count":12.5})", false}};
    for (const Case& c : cases) {
        Settings settings;
        auto result = RecordSerializer::FromJsonOverwrite(c.text, settings, registry);
        ASSERT_TRUE(result.Ok);
        EXPECT_EQ(result.Warnings.empty(), c.fits) << c.text;
        if (!c.fits) {
            // A refused number is not clamped or wrapped; the default stays.
            EXPECT_EQ(settings.count, 3) << c.text;
        }
    }
}

TEST_F(RecordSerializerTest, HooksRunBeforeStoringAndAfterLoadingNestedRecordsToo) {
    Holder holder;
    holder.table.entries = {{"a", 1}, {"b", 0}};
    holder.more.resize(1);
    holder.more[0].entries = {{"z", 26}};
    std::string text = RecordSerializer::ToJson(holder, registry);
    // The entries map is not registered, so it reaches the text only through the two arrays that
    // the hook before storing fills, also for tables inside a list.
    EXPECT_EQ(text,
              R"({"table":{"m_keys":["a","b"],"m_values":[1,0]},"more":[{"m_keys":["z"],"m_values":[26]}]})");

    auto back = RecordSerializer::FromJson<Holder>(text, nullptr, registry);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->table.entries, (std::map<std::string, int>{{"a", 1}, {"b", 0}}));
    // The hook after loading empties the arrays once it has rebuilt the map, so an empty array
    // shows that it ran to its end.
    EXPECT_TRUE(back->table.m_keys.empty());
    EXPECT_EQ(back->table.afterLoadCalls, 1);
    ASSERT_EQ(back->more.size(), 1u);
    EXPECT_EQ(back->more[0].entries.at("z"), 26);

    // Arrays of different lengths leave the entries as they were.
    Table table;
    table.entries = {{"keep", 1}};
    ASSERT_TRUE(
        RecordSerializer::FromJsonOverwrite(R"({"m_keys":["a","b","c"],"m_values":[1,2]})", table, registry));
    EXPECT_EQ(table.entries, (std::map<std::string, int>{{"keep", 1}}));
    // The hook ran once and counted itself before it compared three keys with two values and gave
    // up.
    EXPECT_EQ(table.afterLoadCalls, 1);
}

TEST_F(RecordSerializerTest, TextsSurviveEscapesAndBrokenUtf8DoesNotThrow) {
    Component component;
    component.name = "quote \" line\n tab\t \xC3\xA9";
    std::string text = RecordSerializer::ToJson(component, registry);
    auto back = RecordSerializer::FromJson<Component>(text, nullptr, registry);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->name, component.name);

    component.name = "bad \xFF byte";
    // The byte FF cannot occur in UTF-8. It is replaced by EF BF BD, the encoding of the
    // replacement character U+FFFD, and the text around it survives.
    EXPECT_EQ(RecordSerializer::ToJson(component, registry), "{\"name\":\"bad \xEF\xBF\xBD byte\"}");
}

TEST_F(RecordSerializerTest, UnregisteredTypesWriteAnEmptyObjectAndAnErrorLine) {
    Engine::LogCapture log;
    struct Stranger {
        int a = 1;
    };
    EXPECT_EQ(RecordSerializer::ToJson(Stranger{}, registry), "{}");
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    Stranger stranger;
    // The text is a valid empty object, so the failure comes from the missing registration alone.
    EXPECT_FALSE(RecordSerializer::FromJsonOverwrite("{}", stranger, registry).Ok);
}

// Optional values: none is written as null, null and absent read as none, a bad value keeps
// what was there and is reported.
TEST_F(RecordSerializerTest, OptionalValuesTravelAsNullOrTheirValue) {
    Maybe empty;
    EXPECT_EQ(RecordSerializer::ToJson(empty, registry), R"({"count":null,"at":null})");
    Maybe full;
    full.count = 4;
    full.at = Point{1.5f, -2.0f};
    const std::string text = RecordSerializer::ToJson(full, registry);
    Maybe back;
    // Read into an empty Maybe, so both values must come from the text.
    ASSERT_TRUE(RecordSerializer::FromJsonOverwrite(text, back, registry).Ok);
    EXPECT_EQ(back.count, 4);
    ASSERT_TRUE(back.at);
    EXPECT_EQ(back.at->x, 1.5f);
    EXPECT_EQ(back.at->y, -2.0f);

    // Absent keeps the value, null clears it; a record reads over its defaults.
    ASSERT_TRUE(RecordSerializer::FromJsonOverwrite(R"({"count":null,"at":{"x":3}})", back, registry).Ok);
    EXPECT_FALSE(back.count);
    ASSERT_TRUE(back.at);
    EXPECT_EQ(back.at->x, 3.0f);
    // The point was already present, so giving only x changes x and keeps the earlier y of -2.
    EXPECT_EQ(back.at->y, -2.0f);

    auto bad = RecordSerializer::FromJsonOverwrite(R"({"count":"many"})", back, registry);
    ASSERT_TRUE(bad.Ok);
    // The count was cleared by the null before, so keeping what was there means it is still none.
    EXPECT_FALSE(back.count);
    ASSERT_EQ(bad.Warnings.size(), 1u);
    EXPECT_NE(bad.Warnings[0].find("count"), std::string::npos) << bad.Warnings[0];
}
