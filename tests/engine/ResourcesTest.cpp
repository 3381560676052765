/*
 * Checks how JSON assets are found by path, parsed, cached and turned into typed objects. The
 * fixture builds a temporary tree with a content and an overlay folder and points Resources at it.
 * Roots and cache are static state shared by all tests, so the cache is emptied before and after
 * each one. Tests write files, load them by a path without extension, and use a LogCapture opened
 * before the load to check what was logged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/reflection/Resources.h"
#include "tests/engine/ReflectFixtures.h"

using namespace ReflectFixtures;
using Engine::Resources;
namespace fs = std::filesystem;

namespace {
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes running side by side out of each other's folders.
        root = fs::temp_directory_path() / ("travor-resources-" + std::to_string(std::random_device{}()));
        fs::create_directories(root / "content" / "Resources");
        fs::create_directories(root / "overlay");
        Resources::SetContentRoot(root / "content");
        Resources::SetOverlayRoot({});
        Resources::ClearCache();
        RegisterAll(registry);
    }
    void TearDown() override {
        // The cached assets were loaded with this fixture's registry, so they are dropped while it
        // still exists.
        Resources::ClearCache();
        Resources::SetOverlayRoot({});
        fs::remove_all(root);
    }
    // Binary mode keeps the bytes as given. The temporary stream closes at the end of its
    // statement, so the file is complete when this returns.
    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void WriteContent(const std::string& path, const std::string& text) {
        Write(root / "content" / "Resources" / (path + ".json"), text);
    }

    fs::path root;
    Engine::TypeRegistry registry;
};
}  // namespace

TEST_F(ResourcesTest, MissingFileReadsAsMissingWithoutALine) {
    Engine::LogCapture log;
    EXPECT_FALSE(Resources::LoadJson("ZarLogger/ZarLoggerSettings").has_value());
    EXPECT_FALSE(Resources::LoadText("ZarLogger/ZarLoggerSettings").has_value());
    EXPECT_EQ(Resources::Load<Settings>("ZarLogger/ZarLoggerSettings", registry), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, ResourcePathNamesAJsonFileBelowResources) {
    WriteContent("ZarLogger/ZarLoggerSettings", R"({"count":5})");
    auto json = Resources::LoadJson("ZarLogger/ZarLoggerSettings");
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ((*json)["count"], 5);
    EXPECT_EQ(*Resources::Resolve("ZarLogger/ZarLoggerSettings"),
              root / "content" / "Resources" / "ZarLogger" / "ZarLoggerSettings.json");
}

TEST_F(ResourcesTest, BrokenFileWritesOneErrorWithItsPathAndReadsAsMissing) {
    WriteContent("Broken", R"({"count":)");
    Engine::LogCapture log;
    EXPECT_FALSE(Resources::LoadJson("Broken").has_value());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Type, Engine::LogType::Error);
    EXPECT_NE(log.Lines()[0].Message.find((root / "content" / "Resources" / "Broken.json").string()),
              std::string::npos)
        << log.Lines()[0].Message;

    // The typed load must also report the file once, not once for each step it passes through.
    log.Clear();
    EXPECT_EQ(Resources::Load<Settings>("Broken", registry), nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);

    // Valid JSON that is no object cannot be an asset.
    WriteContent("List", "[1,2]");
    log.Clear();
    EXPECT_EQ(Resources::Load<Settings>("List", registry), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].Message.find("List.json"), std::string::npos);
}

TEST_F(ResourcesTest, OverlayFileReplacesTheContentOne) {
    WriteContent("Game/Settings", R"({"count":1})");
    WriteContent("Game/Other", R"({"count":2})");
    // Overlay files lie directly below the overlay root, without the Resources folder that content
    // files have.
    Write(root / "overlay" / "Game" / "Settings.json", R"({"count":10})");
    Resources::SetOverlayRoot(root / "overlay");
    EXPECT_EQ((*Resources::LoadJson("Game/Settings"))["count"], 10);
    EXPECT_EQ((*Resources::LoadJson("Game/Other"))["count"], 2);  // not overlaid: the content one
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefused) {
    // These two files lie where "../secret" and "../../secret" would lead from content/Resources,
    // so a path that escaped would find something to load.
    Write(root / "secret.json", R"({"count":666})");
    Write(root / "content" / "secret.json", R"({"count":666})");
    const char* paths[] = {"../secret", "../../secret", "a/../../secret", "/etc/passwd", "",
                           "./Game",    "a//b",         "a\\..\\secret",  "Game/",       "C:secret"};
    for (const char* path : paths) {
        Engine::LogCapture log;
        EXPECT_FALSE(Resources::IsValidPath(path)) << path;
        EXPECT_FALSE(Resources::LoadJson(path).has_value()) << path;
        // A refused path logs one error, whereas a merely missing file logs nothing.
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1) << path;
    }
    EXPECT_TRUE(Resources::IsValidPath("ZarLogger/ZarLoggerSettings"));
    // Two dots inside a longer segment are fine; a segment that is exactly ".." is refused.
    EXPECT_TRUE(Resources::IsValidPath("a..b/c"));
}

TEST_F(ResourcesTest, LoadMakesATypedAssetOncePerPath) {
    // The hook pairs keys and values by index, giving a=1 and b=2. The unknown key does not stop
    // the load.
    WriteContent("Tables/Prices", R"({"m_keys":["a","b"],"m_values":[1,2],"unknown":true})");
    auto table = Resources::Load<Table>("Tables/Prices", registry);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->entries, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));  // after-load hook ran
    EXPECT_EQ(table->afterLoadCalls, 1);

    WriteContent("Tables/Prices", R"({"m_keys":["c"],"m_values":[3]})");
    EXPECT_EQ(Resources::Load<Table>("Tables/Prices", registry), table);  // cached for the run

    auto loaded = Resources::LoadedOfType(*registry.Of<Table>());
    // Two loads of one path leave a single entry.
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].Path, "Tables/Prices");
    EXPECT_EQ(loaded[0].Object.get(), table.get());
}

TEST_F(ResourcesTest, AssetsLoadThroughBaseAndInterfaceViews) {
    WriteContent("Log", R"({"name":"main","level":0,"_capacity":3})");
    const Engine::TypeInfo& loggerType = *registry.Of<Logger>();
    auto object = Resources::Load("Log", loggerType);
    ASSERT_NE(object, nullptr);
    // The cast is valid because the object was made from Logger's own type info.
    auto* logger = static_cast<Logger*>(object.get());
    EXPECT_EQ(logger->name, "main");
    EXPECT_EQ(logger->level, Level::Error);
    EXPECT_EQ(logger->GetCapacity(), 3);

    auto services = Resources::LoadedOfType(*registry.Of<IService>());
    ASSERT_EQ(services.size(), 1u);
    // The IService part of a Logger may sit at another address than the Logger itself, so the
    // expected pointer is converted the same way.
    EXPECT_EQ(services[0].Object.get(), static_cast<IService*>(logger));
}

TEST_F(ResourcesTest, FieldsOfTheWrongShapeAreWarnedAndKeepTheirDefaults) {
    WriteContent("Game/Settings", R"({"count":"many","title":"night"})");
    Engine::LogCapture log;
    auto settings = Resources::Load<Settings>("Game/Settings", registry);
    ASSERT_NE(settings, nullptr);
    // The text "many" does not fit a number, so count keeps its default of 3 while title is still
    // read.
    EXPECT_EQ(settings->count, 3);
    EXPECT_EQ(settings->title, "night");
    ASSERT_EQ(log.Count(Engine::LogType::Warning), 1);
    EXPECT_NE(log.Lines()[0].Message.find("Settings.json"), std::string::npos);
    EXPECT_NE(log.Lines()[0].Message.find("count"), std::string::npos);
}
