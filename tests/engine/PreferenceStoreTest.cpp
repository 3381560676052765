/*
 * Exercises a small key-value store kept in an SQLite file, by opening it on throwaway folders and
 * checking both what its getters answer and what the file holds. OpenOrFail supplies stores, while
 * RunSql and KeysInFile reach the same file through separate SQLite connections, so a test can
 * tell pending changes from committed ones. WriteEveryKind and ExpectEveryKind are a pair: the
 * second checks exactly what the first leaves behind. A folder admits one open store at a time, so
 * a test must destroy its store before opening the folder again. Two tests fork, because surviving
 * a kill and locking out another process need a real second process.
 */
#include "engine/store/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "tests/engine/TempFolder.h"

using Engine::LogCapture;
using Engine::LogType;
using Engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {
using namespace std::string_literals;

// Reports a failed open with EXPECT and not ASSERT, since ASSERT works only in functions returning
// void. The pointer can therefore be null after a failure, which is why several tests check it
// before use.
std::unique_ptr<PreferenceStore> OpenOrFail(const fs::path& folder) {
    auto opened = PreferenceStore::Open(folder);
    EXPECT_EQ(opened.Status, PreferenceStore::OpenStatus::Ok) << opened.Message;
    // Store is a member of a local, and a return does not move such a member by itself, so the
    // move is spelled out.
    return std::move(opened.Store);
}

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates the file or replaces its whole content, because an ofstream truncates by default.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// Keeps only the nine permission bits, dropping the file type: a regular file with mode 0100600
// answers 0600. The struct starts zeroed, so a stat that fails without filling it answers 0, which
// matches none of the expected modes.
unsigned Mode(const fs::path& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// Runs SQL on the file through a connection of its own, as another program would.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // ASSERT leaves only this helper, not the calling test, which carries on with the failure
    // recorded.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The keys the file itself holds, read through a connection of its own.
std::vector<std::string> KeysInFile(const fs::path& file) {
    sqlite3* db = nullptr;
    std::vector<std::string> keys;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT key FROM prefs ORDER BY key", -1, &stmt, nullptr);
        // The statement stays null when the SQL cannot be prepared, for example without a prefs
        // table, so an empty list means either no rows or nothing readable. The byte length goes
        // along with the text so that a key with an embedded NUL is not cut short.
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                              sqlite3_column_bytes(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return keys;
}

// Finds damaged databases that were moved aside. The rfind from position 0 is a prefix test, and
// names containing -wal or -shm are left out because SQLite keeps those beside a database; one
// kept database thus counts once.
std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

// Values of every kind that must come back exactly.
struct FloatCase {
    const char* Key;
    // The value is held as its bit pattern because float comparison cannot check it: NaN is
    // unequal to itself, and minus zero equals plus zero.
    uint32_t Bits;
};
const FloatCase kFloats[] = {
    {"quiet NaN with payload", 0x7fc00001u},
    {"negative NaN", 0xffbfffffu},
    {"signalling NaN", 0x7f800001u},
    {"minus zero", 0x80000000u},
    {"smallest subnormal", 0x00000001u},
    {"infinity", 0x7f800000u},
    {"largest", 0x7f7fffffu},
    {"one tenth", std::bit_cast<uint32_t>(0.1f)},
};
// The s suffix keeps the full length of a literal with NULs: "a\0b\0"s has four characters, where
// a plain conversion from the literal would stop after the first. The empty text checks that a
// stored "" differs from an absent key.
const std::pair<std::string, std::string> kStrings[] = {
    {"embedded NUL", "a\0b\0"s},
    {"empty", ""},
    {"utf8", "caf\xc3\xa9 \xe6\xbc\xa2"},
    {"long", std::string(100000, 'x')},
};
// Keys that a careless store would merge or cut: two that differ only in case, one with a NUL
// inside and the empty key. The values include both ends of the int32_t range.
const std::pair<std::string, int32_t> kInts[] = {
    {"Case", 1},
    {"case", 2},
    {"key\0with NUL"s, 3},
    {"", 4},
    {"min", std::numeric_limits<int32_t>::min()},
    {"max", std::numeric_limits<int32_t>::max()},
};

std::string AllBytes() {
    std::string bytes;
    // The counter is an int because a char could not reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    return bytes;
}

// Leaves a known set of entries for ExpectEveryKind, so a change here needs the matching change
// there. It only sets and deletes; committing is up to the caller.
void WriteEveryKind(PreferenceStore& store) {
    for (const auto& [key, value] : kInts) store.SetInt(key, value);
    for (const auto& c : kFloats) store.SetFloat(c.Key, std::bit_cast<float>(c.Bits));
    for (const auto& [key, value] : kStrings) store.SetString(key, value);
    store.SetString("all bytes", AllBytes());
    // Replaced kinds: the last set wins, whatever it was before.
    store.SetString("int then string", "");
    // The key goes from text to integer and back to text, so a leftover of an earlier kind would
    // show up when it is read.
    store.SetInt("int then string", 5);
    store.SetString("int then string", "now text");
    store.SetFloat("string then float", 1.5f);
    store.SetString("string then float", "x");
    store.SetFloat("string then float", 2.5f);
    // Set and deleted before any commit, so the pair must cancel out while still pending.
    store.SetInt("deleted", 9);
    store.DeleteKey("deleted");
}

// The defaults passed to the getters differ from the stored values, so a lost entry cannot pass
// for a found one: no entry of kInts is -1 and no entry of kFloats is 7.0.
void ExpectEveryKind(const PreferenceStore& store) {
    for (const auto& [key, value] : kInts) EXPECT_EQ(store.GetInt(key, -1), value) << key;
    for (const auto& c : kFloats)
        EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat(c.Key, 7.0f)), c.Bits) << c.Key;
    for (const auto& [key, value] : kStrings) {
        EXPECT_TRUE(store.HasKey(key)) << key;
        EXPECT_EQ(store.GetString(key, "default"), value) << key;
    }
    EXPECT_EQ(store.GetString("all bytes"), AllBytes());
    EXPECT_EQ(store.GetString("int then string"), "now text");
    // Asking for an integer where text is stored gives the default, not a conversion.
    EXPECT_EQ(store.GetInt("int then string", -1), -1);
    EXPECT_EQ(store.GetFloat("string then float"), 2.5f);
    EXPECT_EQ(store.GetString("string then float", "d"), "d");
    EXPECT_FALSE(store.HasKey("deleted"));
}
}  // namespace

class PreferenceStoreTest : public ::testing::Test {
protected:
    TempFolder _temp;
    // No test creates this subfolder before opening a store on it, so opening must also work when
    // the folder does not exist yet.
    fs::path Folder() const { return _temp.Path() / "data"; }
    fs::path File() const { return Folder() / PreferenceStore::FileName; }
};

TEST_F(PreferenceStoreTest, ReadsFollowWritesAndDefaultsAnswerForAbsentOrOtherKinds) {
    auto store = OpenOrFail(Folder());
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("x"));
    EXPECT_EQ(store->GetInt("x"), 0);
    EXPECT_EQ(store->GetInt("x", 5), 5);
    EXPECT_EQ(store->GetFloat("x", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("x", "d"), "d");

    // An empty text is a value of its own: the key exists, and GetString returns "" and not the
    // default.
    store->SetString("x", "");
    EXPECT_TRUE(store->HasKey("x"));
    EXPECT_EQ(store->GetString("x", "d"), "");
    EXPECT_EQ(store->GetInt("x", 5), 5);
    EXPECT_EQ(store->KindOf("x"), PreferenceStore::Kind::String);
    EXPECT_FALSE(store->HasKey("X"));

    // Checked with nothing committed, so the getters have to see pending changes.
    WriteEveryKind(*store);
    ExpectEveryKind(*store);

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("Case"));
    EXPECT_EQ(store->Count(), 0u);
    store->SetInt("after", 1);
    ASSERT_TRUE(store->Save());
    // The first store must be gone before the folder is opened again, or the second open would be
    // refused.
    store.reset();

    store = OpenOrFail(Folder());
    EXPECT_EQ(store->Count(), 1u);
    EXPECT_EQ(store->GetInt("after"), 1);
}

TEST_F(PreferenceStoreTest, CommittedFrameSurvivesSigkill) {
    // The child writes one byte into this pipe once its commit is done, so the parent kills it at
    // a known point and not after a guessed delay.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        auto opened = PreferenceStore::Open(Folder());
        // The child leaves through _exit, which skips the test framework's and the fixture's
        // cleanup; those belong to the parent. The separate codes tell which step failed.
        if (!opened.Store) _exit(2);
        opened.Store->SetInt("late", 1);
        opened.Store->CommitFrame();
        WriteEveryKind(*opened.Store);
        if (!opened.Store->CommitFrame()) _exit(3);
        opened.Store->SetInt("late", 2);  // set in a frame that never ends
        char byte = 'k';
        if (write(ready[1], &byte, 1) != 1) _exit(4);
        for (;;) pause();
    }
    // The parent must close its own write end. Otherwise its read would wait for ever if the child
    // exited early, because the pipe would still have a writer.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child did not reach its commit";
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Confirms that the signal ended the child, and not one of its _exit calls.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = OpenOrFail(Folder());
    ASSERT_TRUE(store);
    ExpectEveryKind(*store);
    // The value 1 was committed and the 2 was still pending at the kill, so 1 shows that the last
    // complete frame came back whole.
    EXPECT_EQ(store->GetInt("late"), 1);
}

TEST_F(PreferenceStoreTest, PendingChangesReachTheFileOnlyAtCommit) {
    auto store = OpenOrFail(Folder());
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    EXPECT_TRUE(store->HasPendingChanges());
    // KeysInFile uses another connection, which sees only committed rows, while the store already
    // counts both keys as pending.
    EXPECT_TRUE(KeysInFile(File()).empty());
    ASSERT_TRUE(store->CommitFrame());
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(KeysInFile(File()), (std::vector<std::string>{"a", "b"}));

    store->DeleteKey("a");
    store->SetInt("c", 3);
    EXPECT_EQ(KeysInFile(File()), (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(store->CommitFrame());
    EXPECT_EQ(KeysInFile(File()), (std::vector<std::string>{"b", "c"}));

    // The deletion and the new key travel in one commit and must keep their order: b and c go, and
    // d, set afterwards, stays.
    store->DeleteAll();
    store->SetInt("d", 4);
    EXPECT_EQ(KeysInFile(File()), (std::vector<std::string>{"b", "c"}));
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(KeysInFile(File()), (std::vector<std::string>{"d"}));
}

TEST_F(PreferenceStoreTest, DamagedOrForeignFileIsKeptAsideAndAFreshStoreStarts) {
    struct Case {
        const char* Name;
        const char* Sql;  // null: garbage bytes instead of a database
    };
    const Case cases[] = {
        {"garbage bytes", nullptr},
        {"another program's database",
         "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)"},
        {"prefs table of another shape",
         "CREATE TABLE prefs(key TEXT, value TEXT); INSERT INTO prefs VALUES('k', 'v')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder temp;
        fs::path file = temp.Path() / PreferenceStore::FileName;
        if (c.Sql)
            RunSql(file, c.Sql);
        else
            WriteBytes(file, "this is not a database, just bytes\x01\x02\x03" + std::string(5000, '\xee'));
        // Taken before the store touches the file, for the byte-by-byte comparison with the copy
        // set aside.
        std::string original = ReadBytes(file);

        LogCapture capture;
        {
            // This store lives in its own block so that it is closed before the folder is listed
            // and opened again.
            auto store = OpenOrFail(temp.Path());
            ASSERT_TRUE(store);
            EXPECT_EQ(store->Count(), 0u);
            store->SetString("fresh", "yes");
            EXPECT_TRUE(store->Save());
        }
        ASSERT_EQ(capture.Count(LogType::Error), 1);
        auto aside = AsideFiles(temp.Path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(capture.Messages(LogType::Error)[0].find(aside[0].string()), std::string::npos);
        // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not
        // thousands of raw bytes.
        EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the kept file differs from the damaged one";

        auto store = OpenOrFail(temp.Path());
        EXPECT_EQ(store->GetString("fresh"), "yes");
        // Still one error in total: the replacement file opens without a new complaint and is not
        // set aside itself.
        EXPECT_EQ(capture.Count(LogType::Error), 1);
    }
}

TEST_F(PreferenceStoreTest, UnreadableEntriesAreSkippedWithAnErrorAndLeftInTheFile) {
    // The temporary store is destroyed at the end of this statement, and its uncommitted change
    // must reach the file then, because a later open reads it back.
    OpenOrFail(Folder())->SetInt("good", 1);
    RunSql(File(),
           "INSERT INTO prefs VALUES('bad kind', 7, 1), ('float as text', 1, 'abc'), ('too big', 0, "
           "4294967296)");
    LogCapture capture;
    {
        auto store = OpenOrFail(Folder());
        EXPECT_EQ(store->GetInt("good"), 1);
        EXPECT_FALSE(store->HasKey("bad kind"));
        EXPECT_FALSE(store->HasKey("too big"));
        // All three inserted rows are unusable: a kind of 7, text where a float belongs, and
        // 4294967296, which is 2 to the power 32 and too big for int32_t. They are reported
        // together in one line.
        EXPECT_EQ(capture.Count(LogType::Error, "3 entries"), 1);
        store->SetInt("other", 2);
    }
    // The five are good, other and the three skipped rows, so saving a new key must not drop what
    // could not be read.
    EXPECT_EQ(KeysInFile(File()).size(), 5u);
    EXPECT_TRUE(AsideFiles(Folder()).empty());
}

TEST_F(PreferenceStoreTest, SecondOpenerOfTheFolderIsRefused) {
    auto first = OpenOrFail(Folder());
    first->SetInt("kept", 1);

    auto second = PreferenceStore::Open(Folder());
    EXPECT_EQ(second.Status, PreferenceStore::OpenStatus::AlreadyInUse);
    EXPECT_FALSE(second.Store);
    EXPECT_NE(second.Message.find(Folder().string()), std::string::npos) << second.Message;

    // Another process is refused the same way.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        first.release();  // the parent's store is not this process's to close
        _exit(PreferenceStore::Open(Folder()).Status == PreferenceStore::OpenStatus::AlreadyInUse ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Closing must do two things here: free the folder for the third open, and save the key that
    // was never committed explicitly.
    first.reset();
    auto third = OpenOrFail(Folder());
    EXPECT_EQ(third->GetInt("kept"), 1);
}

TEST_F(PreferenceStoreTest, FilesAreForThePlayerOnly) {
    {
        auto store = OpenOrFail(Folder());
        store->SetInt("a", 1);
        // The commit makes sure something has been written, so that the -wal file exists while the
        // store is open and its mode can be checked.
        store->CommitFrame();
        EXPECT_EQ(Mode(Folder()), 0700u);
        EXPECT_EQ(Mode(File()), 0600u);
        EXPECT_EQ(Mode(Folder() / PreferenceStore::LockFileName), 0600u);
        EXPECT_EQ(Mode(fs::path(File().string() + "-wal")), 0600u);
    }
    // Loosens the mode from outside. Opening again must tighten it to 0600, not merely create new
    // files that way.
    chmod(File().c_str(), 0644);
    OpenOrFail(Folder());
    EXPECT_EQ(Mode(File()), 0600u);
}

TEST_F(PreferenceStoreTest, FailedCommitKeepsChangesPendingUntilTheFileIsWritableAgain) {
    auto store = OpenOrFail(Folder());
    store->SetInt("a", 1);
    ASSERT_TRUE(store->CommitFrame());

    // Another connection holds the write lock past the store's busy time-out.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything, so the store's
    // commit has to fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture capture;
    store->SetInt("a", 2);
    store->SetString("b", "text");
    EXPECT_FALSE(store->CommitFrame());
    EXPECT_TRUE(store->HasPendingChanges());
    // A failed commit leaves the new value readable, although the file still holds 1.
    EXPECT_EQ(store->GetInt("a"), 2);
    EXPECT_EQ(capture.Count(LogType::Error, "stay pending"), 1);

    // Frees the write lock, after which the same pending changes go through without being set
    // again.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->CommitFrame());
    EXPECT_EQ(capture.Count(LogType::Log, "works again"), 1);
    // Reopening proves that both values reached the file and were not just held in memory.
    store.reset();
    store = OpenOrFail(Folder());
    EXPECT_EQ(store->GetInt("a"), 2);
    EXPECT_EQ(store->GetString("b"), "text");
}

TEST_F(PreferenceStoreTest, ProgramInstanceIsOpenedOnceAndReleasedAtClose) {
    std::string message;
    ASSERT_EQ(PreferenceStore::OpenInstance(Folder(), &message), PreferenceStore::OpenStatus::Ok) << message;
    ASSERT_NE(PreferenceStore::Instance(), nullptr);
    PreferenceStore::Instance()->SetInt("run", 1);
    // The shared instance holds the folder like any other store, so neither a second OpenInstance
    // nor a plain Open gets in.
    EXPECT_EQ(PreferenceStore::OpenInstance(Folder(), &message), PreferenceStore::OpenStatus::AlreadyInUse);
    EXPECT_EQ(PreferenceStore::Open(Folder()).Status, PreferenceStore::OpenStatus::AlreadyInUse);
    PreferenceStore::CloseInstance();
    EXPECT_EQ(PreferenceStore::Instance(), nullptr);
    // The key was never committed by the test, so CloseInstance has to save it before letting the
    // folder go.
    EXPECT_EQ(OpenOrFail(Folder())->GetInt("run"), 1);
}

TEST(PreferenceStoreOpen, UnusableFolderAnswersAnErrorValue) {
    TempFolder temp;
    fs::path notAFolder = temp.Path() / "file";
    // A regular file stands where the folder should be. Opening must answer with a status and a
    // message, and leave the file's one byte as it was.
    WriteBytes(notAFolder, "x");
    auto opened = PreferenceStore::Open(notAFolder);
    EXPECT_EQ(opened.Status, PreferenceStore::OpenStatus::Unusable);
    EXPECT_FALSE(opened.Store);
    EXPECT_FALSE(opened.Message.empty());
    EXPECT_EQ(ReadBytes(notAFolder), "x");
}
