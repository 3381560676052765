// The stored form is a file format: a child process writes every kind, is killed with SIGKILL
// one frame after its last write, and the rows left in the file must equal the golden file.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Application.h"
#include "foundation/json/JSON.h"
#include "foundation/reflection/SerializableJSONNodeValueTraits.h"
#include "tests/playerdata/StoreFixture.h"

namespace StoreTests {
namespace {

using Zarvex::DataCacheNS::DataCacheLocal;
using Zarvex::DataCacheNS::Duration;
using Zarvex::DataCacheNS::TIME_UNIT;
using Zarvex::Json::SerializableJSONNode;

const char* GoldenPath() {
    return TRAVOR_TEST_DATA_DIR "/datacache/stored_form.txt";
}

// Everything a run of the game may leave in the store, then a frame, then a signal to the parent.
[[noreturn]] void WriteEveryKindAndWait(DataCacheLocal& cache, int readyFd) {
    cache.Init();
    cache.SetInt("SaveCurrentStage", 12);
    cache.SetFloat("speed", 0.1f);
    cache.SetString("name", "Zoe \"runner\"");
    cache.SetBool("SoundEnabled", true);
    cache.SetBool("HapticEnabled", false);
    cache.SetLong("FirstLoginTime", -42);
    cache.SetLong("largest", 9223372036854775807);
    cache.SetInt("lifeInt", 3, 2, TIME_UNIT::Hours);
    cache.SetFloat("lifeFloat", 1.5f, Duration(1, TIME_UNIT::Months));
    cache.SetString("lifeString", "soon", std::chrono::minutes(5));
    cache.SetBool("lifeBool", true, 1500.0);
    cache.SetLong("lifeLong", 7, Duration::Day);
    cache.SetObject("record", std::make_shared<PlayerRecord>(PlayerRecord{"Zoe", 4, 2.5f, true, {"a", "b"}}));
    cache.SetObject("recordLife", std::make_shared<PlayerRecord>(), 10, TIME_UNIT::Seconds);
    cache.SetObject("AuthAliases",
                    std::make_shared<std::vector<std::string>>(std::vector<std::string>{"x", "y"}));
    cache.SetDictionary("consent_key_cache", std::make_shared<std::map<std::string, int>>(
                                                 std::map<std::string, int>{{"a", 1}, {"b", 0}}));
    cache.SetDictionary("ADS_EVENTS_COUNT", std::make_shared<std::map<AdKind, int>>(std::map<AdKind, int>{
                                                {AdKind::Interstitial, 4}, {AdKind::Rewarded, 2}}));
    auto pending = std::make_shared<std::map<std::string, SerializableJSONNode>>();
    pending->emplace("SaveCurrentStage", SerializableJSONNode(Zarvex::Json::JSONValue(12)));
    pending->emplace("Profile", SerializableJSONNode(Zarvex::Json::JSON::Parse(R"({"a":[1,"t"]})")));
    cache.SetDictionary("KeysToSend_Keys", pending);
    cache.SetDictionary("lifeDict", std::make_shared<std::map<std::string, int>>(), 1, TIME_UNIT::Days);
    // First save: the registry without its own key; the second write of it holds it.
    Engine::Application::SetFocus(false);
    Engine::Application::SetFocus(true);
    cache.SetInt("afterFirstSave", 1);
    Engine::Application::SetFocus(false);
    Engine::Application::SetFocus(true);
    // Only the end of the frame makes this one durable.
    cache.SetString("lastFrame", "kept by the frame's commit");
    Engine::EngineLoop::RunFrame();
    char ready = 1;
    (void)!write(readyFd, &ready, 1);
    for (;;) pause();
}

std::string FloatText(std::int64_t bits) {
    char buffer[32];
    auto end =
        std::to_chars(buffer, buffer + sizeof buffer, std::bit_cast<float>(static_cast<std::uint32_t>(bits)))
            .ptr;
    return std::string(buffer, end);
}

// Every row of the file: key, kind (int, float, text) and the value, one per line, by key.
std::string DumpRows(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::ostringstream out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return "cannot open";
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW) {
        out << reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)) << '\t';
        int kind = sqlite3_column_int(rows, 1);
        if (kind == 0) {
            out << "int\t" << sqlite3_column_int64(rows, 2);
        } else if (kind == 1) {
            out << "float\t" << FloatText(sqlite3_column_int64(rows, 2));
        } else {
            const void* blob = sqlite3_column_blob(rows, 2);
            int size = sqlite3_column_bytes(rows, 2);
            out << "text\t" << std::string(static_cast<const char*>(blob), static_cast<size_t>(size));
        }
        out << '\n';
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return out.str();
}

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class StoredFormTest : public StoreFixture {};

TEST_F(StoredFormTest, AKilledRunLeavesTheFixedStoredForm) {
    store.reset();  // the child owns the folder
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        auto opened = Engine::PreferenceStore::Open(folder.Path());
        if (!opened.Store) _exit(3);
        DataCacheLocal cache(opened.Store.get());
        WriteEveryKindAndWait(cache, pipeFds[1]);
    }
    close(pipeFds[1]);
    char ready = 0;
    ASSERT_EQ(read(pipeFds[0], &ready, 1), 1) << "the child did not finish its writes";
    close(pipeFds[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    OpenStore();  // the lock died with the child
    std::string rows = DumpRows(store->FilePath());
    if (std::getenv("TRAVOR_UPDATE_GOLDEN")) std::ofstream(GoldenPath(), std::ios::binary) << rows;
    EXPECT_EQ(rows, ReadFile(GoldenPath()));

    // And a new run reads it back through the store.
    DataCacheLocal cache(store.get());
    cache.Init();
    EXPECT_EQ(cache.GetLong("FirstLoginTime"), -42);
    EXPECT_EQ(cache.GetString("lastFrame"), "kept by the frame's commit");
    auto record = cache.GetObject<PlayerRecord>("record");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->name, "Zoe");
    EXPECT_EQ(record->tags, (std::vector<std::string>{"a", "b"}));
    auto pending = cache.GetDictionary<std::map<std::string, SerializableJSONNode>>("KeysToSend_Keys");
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->at("Profile").ToString(), R"({"a":[1,"t"]})");
    const auto& keys = cache.GetSavedKeys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "DataCache_Keys"), keys.end());
    EXPECT_EQ(keys.back(), "afterFirstSave");
}

}  // namespace
}  // namespace StoreTests
