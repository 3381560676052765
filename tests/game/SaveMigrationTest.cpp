#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/core/Time.h"
#include "engine/store/PreferenceStore.h"
#include "game/migration/DataConverter.h"
#include "game/ports/ISplashScreen.h"
#include "tests/engine/TempFolder.h"
#include "tests/foundation/LogTranscript.h"

namespace {

using Game::DataConverter;

// Notes the frame in which the migration asks it to start.
class SplashProbe : public Engine::Component, public Game::Ports::ISplashScreen {
public:
    void StartToWaitForServicesManager() override { frames.push_back(Engine::Time::frameCount()); }
    std::vector<std::int64_t> frames;
};

// Notes the frame in which its object is switched on.
class EnableProbe : public Engine::Component {
public:
    void OnEnable() override { frame = Engine::Time::frameCount(); }
    std::int64_t frame = -1;
};

// The old save's form: the value inside {"data": [{"value": ...}]}.
std::string Wrapped(const std::string& value) {
    return R"({"data":[{"value":)" + value + "}]}";
}

class SaveMigration : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneManager::ClearSceneList();
        ASSERT_EQ(Engine::PreferenceStore::OpenInstance(folder.Path()),
                  Engine::PreferenceStore::OpenStatus::Ok);
        Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
        Engine::EngineLoop::RunFrames(1);
    }
    void TearDown() override {
        Engine::EngineLoop::Shutdown();
        Engine::SceneManager::ClearSceneList();
        Engine::PreferenceStore::CloseInstance();
    }
    Engine::PreferenceStore& Prefs() { return *Engine::PreferenceStore::Instance(); }

    // An old save: each key listed in "key_for_keys", its value wrapped.
    void OldSave(const std::vector<std::pair<std::string, std::string>>& values) {
        std::string list;
        for (const auto& [key, value] : values) {
            list += (list.empty() ? "\"" : ",\"") + key + "\"";
            Prefs().SetString(key, Wrapped(value));
        }
        Prefs().SetString(DataConverter::KeyForKeys, "[" + list + "]");
    }

    // The first scene's migration, created now, with `enabled` objects to switch on (an empty
    // entry in place of the one at `missing`).
    DataConverter* Launch(int enabled = 0, int missing = -1) {
        Engine::GameObject* root = Engine::GameObject::Create("DataConverter");
        root->SetActive(false);
        auto* converter = root->AddComponent<DataConverter>();
        splash = Engine::GameObject::Create("Splash")->AddComponent<SplashProbe>();
        converter->zarvexSplashscreen = Engine::Ref<Engine::Component>(splash);
        probes.clear();
        for (int i = 0; i < enabled; ++i) {
            if (i == missing) {
                converter->objectsToEnable.emplace_back();
                continue;
            }
            Engine::GameObject* object = Engine::GameObject::Create("Object" + std::to_string(i));
            object->SetActive(false);
            probes.push_back(object->AddComponent<EnableProbe>());
            converter->objectsToEnable.emplace_back(object);
        }
        createdIn = Engine::Time::frameCount();
        root->SetActive(true);
        return converter;
    }

    TempFolder folder;
    TestSupport::LogTranscript log;
    SplashProbe* splash = nullptr;
    std::vector<EnableProbe*> probes;
    std::int64_t createdIn = 0;
};

TEST_F(SaveMigration, OldKeysBecomeTheNewFormsOnce) {
    OldSave({{"SaveCurrentStage", "12"},
             {"SaveCurrentCoins", "730"},
             {"SaveDailyRaceArray3", "[3,1,300,9250,1,0,0]"},
             {"SaveDailyRaceCanPlay3", "true"},
             {"ZarvexShopItemUnlocked-ninja", "true"},
             {"ZarvexShopShowUnlockNotificationUI-ninja", "false"},
             {"ZarvexShopSelectedItem-Skins", R"("ninja")"},
             {"ZarvexShopSelectedItem-Trails", R"("")"},
             {"FirstLoginTime", "1700000000123"},
             {"user_data_NbChestRoomOpened", "4"},
             {"AB_GROUP_ChestSensi", R"("ChestBSensiA")"},
             {"ChestRoomKeys", "2"}});
    Launch();

    // The reader drops an empty text from an object, so the empty selection has no value.
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{
                  "info: [DATA CONVERTER] Found already converted value False",
                  "warning: [DATA CONVERTER] Could not parse key ZarvexShopSelectedItem-Trails with data " +
                      Wrapped(R"("")"),
                  "info: [DATA CONVERTER] Done converting"}));
    EXPECT_EQ(Prefs().GetInt("SaveCurrentStage", -1), 12);
    EXPECT_EQ(Prefs().GetInt("SaveCurrentCoins", -1), 730);
    EXPECT_EQ(
        Prefs().GetString("SaveDailyRaceArray3"),
        R"({"keys":["DayIndex","CurrentNbTry","PlayerPoint","PlayerBestScore","NbRewardGet","NbSkinGet",)"
        R"("NbCoinsReward"],"values":[3,1,300,9250,1,0,0]})");
    EXPECT_EQ(Prefs().GetInt("SaveDailyRaceCanPlay3", -1), 1);
    EXPECT_EQ(Prefs().GetInt("ZarvexShopItemUnlocked-ninja", -1), 1);
    EXPECT_EQ(Prefs().GetInt("ZarvexShopShowUnlockNotificationUI-ninja", -1), 0);
    EXPECT_EQ(Prefs().GetString("ZarvexShopSelectedItem-Skins"), "ninja");
    // The empty selection writes nothing: the old text stays.
    EXPECT_EQ(Prefs().GetString("ZarvexShopSelectedItem-Trails"), Wrapped(R"("")"));
    EXPECT_EQ(Prefs().GetString("FirstLoginTime"), "1700000000123");
    EXPECT_EQ(Prefs().GetInt("NbChestRoomOpened", -1), 4);
    EXPECT_EQ(Prefs().GetString("AB_GROUP_ChestSensi"), "ChestBSensiA");
    EXPECT_EQ(Prefs().GetInt("ChestRoomKeys", -1), 2);
    EXPECT_EQ(Prefs().GetInt(DataConverter::AlreadyConvertKey, -1), 1);
    EXPECT_FALSE(Prefs().HasPendingChanges());  // flushed to disk

    // The next launch finds the flag and converts nothing, even an old-looking value.
    Prefs().SetString("SaveCurrentCoins", Wrapped("5"));
    Launch();
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{"info: [DATA CONVERTER] Found already converted value True"}));
    EXPECT_EQ(Prefs().GetString("SaveCurrentCoins"), Wrapped("5"));
}

TEST_F(SaveMigration, FreshInstallWritesOnlyTheFlag) {
    Launch();
    EXPECT_EQ(Prefs().Count(), 1u);
    EXPECT_EQ(Prefs().GetInt(DataConverter::AlreadyConvertKey, -1), 1);
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{"info: [DATA CONVERTER] Found already converted value False",
                                        "info: [DATA CONVERTER] Done converting"}));
}

// Values that are missing, unreadable or of the wrong kind are skipped with a warning; the
// stored text stays as it was and the rest of the save still moves.
TEST_F(SaveMigration, UnreadableAndWrongKindValuesAreSkipped) {
    const struct {
        const char* key;
        std::string text;
    } cases[] = {
        {"SaveCurrentCoins", Wrapped(R"("lots")")},           // text where a number is expected
        {"SaveCurrentStage", Wrapped("3000000000")},          // beyond 32 bits
        {"ChestRoomKeys", Wrapped("1.5")},                    // not a whole number
        {"FirstLoginTime", Wrapped("1e19")},                  // beyond 64 bits
        {"FirstLoginTime", Wrapped(R"("1700000000123")")},    // text where a number is expected
        {"SaveDailyRaceCanPlay1", Wrapped("1")},              // a number where a bool is expected
        {"SaveDailyRaceArray1", Wrapped("7")},                // a number where the array is expected
        {"AB_GROUP_ChestSensi", Wrapped("4")},                // a number where a text is expected
        {"user_data_NbChestRoomOpened", "not json at all"},   // no node
        {"SaveCurrentCoins", R"({"data":[]})"},               // no first element
        {"SaveCurrentCoins", R"({"data":[{"count":3}]})"},    // no "value"
        {"SaveCurrentCoins", R"({"values":[{"value":3}]})"},  // no "data"
        {"SaveCurrentCoins", ""},                             // empty
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.key + (" " + row.text));
        Prefs().DeleteAll();
        Prefs().SetString(DataConverter::KeyForKeys,
                          std::string(R"([")") + row.key + R"(", "ChestRoomKeys2"])");
        Prefs().SetString(row.key, row.text);
        Prefs().SetString("ChestRoomKeys2", Wrapped("1"));
        log.Take();
        Launch();
        auto lines = log.Take();
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "warning: [DATA CONVERTER] Could not parse key " + std::string(row.key) +
                                " with data " + row.text),
                  lines.end());
        EXPECT_EQ(Prefs().GetString(row.key), row.text);
        EXPECT_EQ(Prefs().GetInt(DataConverter::AlreadyConvertKey, -1), 1);
    }
}

// A key the old list does not name is not the old save's, whatever the store holds under it.
TEST_F(SaveMigration, KeyMissingFromTheOldListIsNotConverted) {
    OldSave({{"SaveCurrentCoins", "730"}, {"ChestRoomKeys", "2"}});
    Prefs().SetString("SaveCurrentStage", Wrapped("9"));
    Launch();
    auto lines = log.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "warning: [DATA CONVERTER] key SaveCurrentStage not found in keys list "
                        "SaveCurrentCoins - ChestRoomKeys"),
              lines.end());
    EXPECT_EQ(Prefs().GetString("SaveCurrentStage"), Wrapped("9"));
    EXPECT_EQ(Prefs().GetInt("SaveCurrentCoins", -1), 730);
}

// One object a frame from the frame of creation on, then the splash screen in the next frame.
TEST_F(SaveMigration, ObjectsSwitchOnOnePerFrameThenTheSplashStarts) {
    Launch(3);
    for (int frame = 0; frame < 6; ++frame) Engine::EngineLoop::RunFrames(1);
    ASSERT_EQ(probes.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(probes[i]->frame - createdIn, i) << i;
    EXPECT_EQ(splash->frames, (std::vector<std::int64_t>{createdIn + 3}));

    // A missing entry is skipped; the others keep their frames.
    Launch(3, 1);
    Engine::EngineLoop::RunFrames(5);
    EXPECT_EQ(probes[0]->frame - createdIn, 0);
    EXPECT_EQ(probes[1]->frame - createdIn, 2);
    EXPECT_EQ(splash->frames, (std::vector<std::int64_t>{createdIn + 3}));

    // Nothing to switch on: the splash starts at once.
    Launch(0);
    EXPECT_EQ(splash->frames, (std::vector<std::int64_t>{createdIn}));
}

}  // namespace
