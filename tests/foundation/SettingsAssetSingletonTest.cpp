/*
 * Checks where a settings singleton finds its asset and how an ordered string dictionary is stored
 * and reloaded. The fixture points the resource overlay at a temporary folder; each lookup step
 * writes a JSON file there, drops the held instance and asks for it again, and the label tells
 * which source won. The dictionary test needs no files and goes through the serializer directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/reflection/RecordSerializer.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/settings/SettingsAssetSingleton.h"
#include "foundation/settings/SettingsTypes.h"
#include "foundation/settings/StringStringDictionary.h"
#include "tests/engine/TempFolder.h"

namespace SettingsTests {

// label shows which source an instance came from. inits counts OnInit calls and is not registered
// as a field, so no asset can set it.
struct LookupSettings : Zarvex::Settings::SettingsAssetSingleton<LookupSettings> {
    void OnInit() override { ++inits; }
    std::string label = "default";
    int inits = 0;
};

class SettingsAsset : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = Engine::TypeRegistry::Main();
        Zarvex::Settings::RegisterSettingsTypes(registry);
        // The type registry is shared by the whole process while SetUp runs for each test, so the
        // class is registered only the first time.
        if (!registry.Of<LookupSettings>())
            registry.Class<LookupSettings>("SettingsTests.LookupSettings")
                .Field("label", &LookupSettings::label);
        std::filesystem::create_directories(folder.Path() / "ShellData");
        Engine::Resources::ClearCache();
        Engine::Resources::SetOverlayRoot(folder.Path());
        // Drops the held instance so that the next Instance() call searches again.
        LookupSettings::SetInstance(nullptr);
    }
    void TearDown() override {
        LookupSettings::SetInstance(nullptr);
        Engine::Resources::SetOverlayRoot({});
        Engine::Resources::ClearCache();
    }
    void Write(const std::string& path, const std::string& label) {
        // The label goes into the JSON unescaped, so it must not contain quotes or backslashes.
        // The target folder has to exist already; SetUp creates ShellData.
        std::ofstream(folder.Path() / (path + ".json")) << "{\"label\": \"" << label << "\"}";
    }
    TempFolder folder;
};

TEST_F(SettingsAsset, LookupOrderAndOneInitPerInstance) {
    EXPECT_EQ(LookupSettings::GetFilename(), "LookupSettings.asset");

    // Nothing shipped: a default instance, told once.
    auto made = LookupSettings::Instance();
    EXPECT_EQ(made->label, "default");
    // The default instance is kept: a second call returns the same object and does not run OnInit
    // again.
    EXPECT_EQ(LookupSettings::Instance(), made);
    EXPECT_EQ(made->inits, 1);

    // Only under ShellData/: found at the third step.
    LookupSettings::SetInstance(nullptr);
    Write("ShellData/LookupSettings", "shell");
    EXPECT_EQ(LookupSettings::Instance()->label, "shell");

    // An asset loaded elsewhere comes before ShellData/; the named resource before both.
    LookupSettings::SetInstance(nullptr);
    Engine::Resources::ClearCache();  // forget the ShellData/ asset, itself a loaded one now
    Write("Elsewhere", "loaded");
    ASSERT_NE(Engine::Resources::Load<LookupSettings>("Elsewhere"), nullptr);
    EXPECT_EQ(LookupSettings::Instance()->label, "loaded");
    // The cache is left alone this time, so the "Elsewhere" asset is still loaded and the named
    // resource has to win over it.
    LookupSettings::SetInstance(nullptr);
    Write("LookupSettings", "named");
    EXPECT_EQ(LookupSettings::Instance()->label, "named");
    EXPECT_EQ(LookupSettings::Instance()->inits, 1);
}

TEST(SerializableDictionaryTest, StoresEntriesInOrderAndIgnoresMismatchedArrays) {
    auto& registry = Engine::TypeRegistry::Main();
    Zarvex::Settings::RegisterSettingsTypes(registry);
    const auto* type = registry.Of<Zarvex::Settings::StringStringDictionary>();
    ASSERT_NE(type, nullptr);

    Zarvex::Settings::StringStringDictionary dictionary;
    // The keys go in as b, a, c, out of alphabetical order, so a container that sorted them would
    // fail the comparison below.
    dictionary["b"] = "2";
    dictionary["a"] = "1";
    dictionary["c"] = "3";
    Engine::OrderedJson stored = Engine::RecordSerializer::ToJsonValue(&dictionary, *type);
    EXPECT_EQ(Engine::RecordSerializer::Dump(stored), R"({"m_keys":["b","a","c"],"m_values":["2","1","3"]})");

    Zarvex::Settings::StringStringDictionary loaded;
    ASSERT_TRUE(Engine::RecordSerializer::FromJsonValue(stored, &loaded, *type));
    std::vector<std::pair<std::string, std::string>> entries(loaded.begin(), loaded.end());
    EXPECT_EQ(entries,
              (std::vector<std::pair<std::string, std::string>>{{"b", "2"}, {"a", "1"}, {"c", "3"}}));
    // The two arrays only carry entries to and from storage; once the entries are rebuilt, the
    // keys are released.
    EXPECT_TRUE(loaded.m_keys.empty());

    Zarvex::Settings::StringStringDictionary kept;
    kept["x"] = "9";
    // Three keys against two values cannot be paired, so the load leaves the dictionary as it was,
    // with x still holding 9, instead of taking the first two pairs.
    auto mismatched = Engine::OrderedJson::parse(R"({"m_keys":["a","b","c"],"m_values":["1","2"]})");
    Engine::RecordSerializer::FromJsonValue(mismatched, &kept, *type);
    EXPECT_EQ(kept.size(), 1u);
    EXPECT_EQ(*kept.Find("x"), "9");
}

}  // namespace SettingsTests
