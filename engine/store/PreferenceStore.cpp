/*
 * Keeps typed key-value preferences in memory and mirrors them into an SQLite file in the data
 * folder. Open locks the folder, checks the file and loads its readable entries into _values,
 * which then answers the getters without touching the database. Setters and deletions change
 * _values at once and note the change in _pending; the frame loop's commit hook writes those notes
 * in one transaction, and Save also checkpoints the journal. A failed commit leaves the notes in
 * place, so the next frame tries again. Destruction saves, closes the database and only then gives
 * up the folder lock.
 */
#include "engine/store/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineLoop.h"

namespace Engine {
namespace fs = std::filesystem;

namespace {
// Journal choice: WAL. A commit is one append to "prefs.sqlite-wal"; once
// COMMIT returns the bytes are in the kernel, so a killed process loses
// nothing, and a torn append is ignored at the next open (frames carry
// checksums), so a crash never leaves a half-written transaction. With
// synchronous=NORMAL a frame's commit costs no fsync; Save() checkpoints, which
// syncs the WAL and then the main file, for the moments (focus loss, quit) when
// the whole device may go away.
constexpr const char* kCreateTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)";
// SQLite retries a locked database for up to this long, here two seconds, before a call gives up
// with SQLITE_BUSY. Commits run inside the frame loop, so a larger value also means a longer
// possible stall of a frame.
constexpr int kBusyTimeoutMs = 2000;

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// The null case covers a connection SQLite could not even allocate, where there is no handle to
// ask for a message.
std::string DbError(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// The result of trying one file: usable, damaged/foreign (to be kept aside),
// or failing for a reason that moving it would not cure (permissions, disk).
enum class Probe { Ok, Damaged, Failed };

// Extended result codes keep the primary code in the low byte, so the mask lets the variants match
// too: 267 (SQLITE_CORRUPT_VTAB) & 0xff is 11, SQLITE_CORRUPT.
bool IsDamageCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Owns one prepared statement for a scope, so early returns finalise it as well. Code must be
// checked before Handle is stepped: when preparing fails Handle stays null, which sqlite3_finalize
// accepts as a no-op.
struct Statement {
    sqlite3_stmt* Handle = nullptr;
    int Code = SQLITE_OK;
    Statement(sqlite3* db, const char* sql) { Code = sqlite3_prepare_v2(db, sql, -1, &Handle, nullptr); }
    ~Statement() { sqlite3_finalize(Handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

// Creates the file readable by the player only before SQLite sees it, and
// takes group and other access away from an existing one.
bool PrepareFile(const fs::path& file, std::string& error) {
    // The mode 0600 applies only when this call creates the file; an existing file keeps its old
    // mode, which is why the permission bits are looked at again below.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot open " + file.string() + ": " + ErrnoText(errno);
        return false;
    }
    struct stat info {};
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!ok) error = file.string() + " is not a regular file";
    // 077 picks out the group and other bits: a file with mode 0644 gives 044 and is narrowed to
    // 0600, while 0600 gives 0 and is left alone. Working on the descriptor means the file checked
    // is the file changed.
    if (ok && (info.st_mode & 077) && fchmod(fd, 0600) != 0) {
        error = "cannot restrict " + file.string() + ": " + ErrnoText(errno);
        ok = false;
    }
    close(fd);
    return ok;
}

// Checks that the prefs table has the fixed shape; false for a foreign table.
bool HasExpectedColumns(sqlite3* db, int& code, std::string& reason) {
    Statement info(db, "PRAGMA table_info(prefs)");
    if ((code = info.Code) != SQLITE_OK) return false;
    struct Column {
        std::string Name, Type;
        bool NotNull;
        int Pk;
    };
    std::vector<Column> columns;
    while ((code = sqlite3_step(info.Handle)) == SQLITE_ROW) {
        auto text = [&](int i) {
            const unsigned char* t = sqlite3_column_text(info.Handle, i);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        columns.push_back(
            {text(1), text(2), sqlite3_column_int(info.Handle, 3) != 0, sqlite3_column_int(info.Handle, 5)});
    }
    if (code != SQLITE_DONE) return false;
    code = SQLITE_OK;
    // These conditions mirror kCreateTable, so a change to the table's columns has to be made in
    // both places; otherwise files written earlier, or the ones just created, would be taken for
    // foreign and moved aside. The value column's type is not compared, since it is declared
    // without one.
    bool ok = columns.size() == 3 && columns[0].Name == "key" && columns[0].Type == "TEXT" &&
              columns[0].Pk == 1 && columns[1].Name == "kind" && columns[1].Type == "INTEGER" &&
              columns[1].NotNull && columns[1].Pk == 0 && columns[2].Name == "value" && columns[2].Pk == 0;
    if (!ok) reason = "its prefs table has another shape";
    return ok;
}
}  // namespace

namespace {
// Owns the process-wide store. If CloseInstance was not called, the store is destroyed with the
// other statics at exit, and its destructor still saves.
std::unique_ptr<PreferenceStore> g_instance;
}  // namespace

// Takes the folder lock first, then probes the file, and hands the store out only when the probe
// succeeded. On each failing path the half-built store is destroyed on return, which closes the
// lock descriptor if it was opened.
PreferenceStore::OpenResult PreferenceStore::Open(const fs::path& dataFolder) {
    OpenResult result;
    auto fail = [&](OpenStatus status, std::string message) {
        result.Status = status;
        result.Message = std::move(message);
        result.Store.reset();
        // `result` is captured by reference, so it would not be moved implicitly, and the
        // unique_ptr inside it rules out a copy.
        return std::move(result);
    };
    std::string error;
    if (dataFolder.empty()) return fail(OpenStatus::Unusable, "No data folder was given for the preferences");
    if (!DataFolder::Ensure(dataFolder, error))
        return fail(OpenStatus::Unusable, "Cannot use the data folder: " + error);

    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->_filePath = dataFolder / FileName;

    fs::path lockPath = dataFolder / LockFileName;
    // The lock sits on a file of its own, so the preference file can be moved aside and replaced
    // while the folder stays locked.
    store->_lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (store->_lockFd < 0)
        return fail(OpenStatus::Unusable,
                    "Cannot open the lock file " + lockPath.string() + ": " + ErrnoText(errno));
    // LOCK_NB makes a held lock fail at once instead of waiting. flock belongs to the open file
    // description, so the system drops it when the process dies, and a second Open on the same
    // folder within this process is refused as well.
    if (flock(store->_lockFd, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved first because the calls that build the message may overwrite it.
        int lockError = errno;
        if (lockError == EWOULDBLOCK) {
            const std::string& product = Application::productName();
            return fail(OpenStatus::AlreadyInUse, "The data folder " + dataFolder.string() +
                                                      " is already in use by another " +
                                                      (product.empty() ? "" : product + " ") + "process");
        }
        return fail(OpenStatus::Unusable, "Cannot lock " + lockPath.string() + ": " + ErrnoText(lockError));
    }

    // Opens and checks the file, loading every entry into memory.
    auto probe = [&store](std::string& reason) -> Probe {
        PreferenceStore& s = *store;
        if (!PrepareFile(s._filePath, reason)) return Probe::Failed;
        // Opened without SQLITE_OPEN_CREATE, as PrepareFile has already made the file with narrow
        // permissions. A file of zero length is valid to SQLite as an empty database.
        int code = sqlite3_open_v2(s._filePath.c_str(), &s._db, SQLITE_OPEN_READWRITE, nullptr);
        // Common exit for failures after the open call: it undoes whatever the probe has set on
        // the store, so that a second probe can start from a clean state, and turns the code into
        // a verdict. A `reason` already filled in is kept, as it says more than SQLite's general
        // text.
        auto outcome = [&](int failedCode) {
            if (reason.empty()) reason = sqlite3_errstr(failedCode);
            sqlite3_finalize(s._upsert);
            sqlite3_finalize(s._delete);
            s._upsert = s._delete = nullptr;
            sqlite3_close_v2(s._db);  // closes once the open statements below are finalised
            s._db = nullptr;
            s._values.clear();
            return IsDamageCode(failedCode) ? Probe::Damaged : Probe::Failed;
        };
        if (code != SQLITE_OK) return outcome(code);
        sqlite3_extended_result_codes(s._db, 1);
        sqlite3_busy_timeout(s._db, kBusyTimeoutMs);

        {
            // A sound database answers with the single row "ok"; otherwise the rows describe
            // problems, and the first is enough for the message.
            Statement check(s._db, "PRAGMA quick_check");
            if (check.Code != SQLITE_OK) return outcome(check.Code);
            code = sqlite3_step(check.Handle);
            if (code != SQLITE_ROW) return outcome(code);
            const unsigned char* verdict = sqlite3_column_text(check.Handle, 0);
            if (!verdict || std::strcmp(reinterpret_cast<const char*>(verdict), "ok") != 0) {
                reason = std::string("the integrity check failed: ") +
                         (verdict ? reinterpret_cast<const char*>(verdict) : "no answer");
                return outcome(SQLITE_CORRUPT);
            }
        }
        // Separates three cases: no objects at all is a new file that still needs its table, a
        // prefs table goes on to the shape check, and other objects without one mean the file
        // belongs to something else.
        int objects = 0;
        bool hasPrefs = false;
        {
            Statement master(s._db, "SELECT name FROM sqlite_master");
            if (master.Code != SQLITE_OK) return outcome(master.Code);
            while ((code = sqlite3_step(master.Handle)) == SQLITE_ROW) {
                ++objects;
                const unsigned char* name = sqlite3_column_text(master.Handle, 0);
                if (name && std::strcmp(reinterpret_cast<const char*>(name), "prefs") == 0) hasPrefs = true;
            }
            if (code != SQLITE_DONE) return outcome(code);
        }
        if (!hasPrefs && objects > 0) {
            reason = "it holds other tables and no prefs table";
            // No SQLite call failed here; the code is chosen so that `outcome` reports Damaged and
            // the file is kept aside rather than written into.
            return outcome(SQLITE_NOTADB);
        }
        // With SQLITE_OK left in `code` the table merely has the wrong shape and counts as
        // foreign; a real error keeps its own code, so a busy or unreadable file is not moved
        // away.
        if (hasPrefs && !HasExpectedColumns(s._db, code, reason))
            return outcome(code != SQLITE_OK ? code : SQLITE_NOTADB);
        // Only now that the file is known to be ours may anything change in it.
        {
            Statement mode(s._db, "PRAGMA journal_mode=WAL");
            if (mode.Code != SQLITE_OK) return outcome(mode.Code);
            if ((code = sqlite3_step(mode.Handle)) != SQLITE_ROW) return outcome(code);
        }
        if ((code = sqlite3_exec(s._db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
            return outcome(code);
        if (!hasPrefs) {
            if ((code = sqlite3_exec(s._db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK)
                return outcome(code);
        }

        // Reads each row into _values and accepts only the pairs of kind and storage type that
        // WritePending produces: 0 with an integer, 1 with the integer bits of a float, 2 with
        // bytes. Text is also taken for kind 2.
        Statement rows(s._db, "SELECT key, kind, value FROM prefs");
        if (rows.Code != SQLITE_OK) return outcome(rows.Code);
        int skipped = 0;
        std::string firstSkipped;
        while ((code = sqlite3_step(rows.Handle)) == SQLITE_ROW) {
            sqlite3_stmt* row = rows.Handle;
            const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            std::string key(keyText ? keyText : "", keyText ? sqlite3_column_bytes(row, 0) : 0);
            int64_t kind = sqlite3_column_int64(row, 1);
            int type = sqlite3_column_type(row, 2);
            std::optional<Value> value;
            if (kind == 0 && type == SQLITE_INTEGER) {
                int64_t v = sqlite3_column_int64(row, 2);
                // Checked before narrowing: a stored 2147483648 is one above the int32_t maximum
                // and is skipped instead of wrapping to a negative number.
                if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                    value = static_cast<int32_t>(v);
            } else if (kind == 1 && type == SQLITE_INTEGER) {
                int64_t bits = sqlite3_column_int64(row, 2);
                // The bits were widened from uint32_t, so valid ones are never negative: 1.0f is
                // stored as 1065353216 and -0.0f as 2147483648, which is why the upper limit is
                // that of 32 unsigned bits.
                if (bits >= 0 && bits <= 0xffffffffLL)
                    value = std::bit_cast<float>(static_cast<uint32_t>(bits));
            } else if (kind == 2 && (type == SQLITE_BLOB || type == SQLITE_TEXT)) {
                const char* bytes = static_cast<const char*>(sqlite3_column_blob(row, 2));
                // SQLite returns a null pointer for a blob of zero length, so an empty string
                // arrives as null and must still count as a value.
                value = std::string(bytes ? bytes : "", bytes ? sqlite3_column_bytes(row, 2) : 0);
            }
            if (!value) {
                // Only the first key is remembered, so a file with many bad rows costs one log
                // line. A later Set of a skipped key replaces its row through the upsert.
                if (skipped++ == 0) firstSkipped = key;
                continue;
            }
            s._values.insert_or_assign(std::move(key), std::move(*value));
        }
        if (code != SQLITE_DONE) return outcome(code);
        if (skipped > 0)
            Debug::LogError("PreferenceStore: " + std::to_string(skipped) + " entries of " +
                            s._filePath.string() +
                            " hold no readable value and were skipped (left in the file; the first is \"" +
                            firstSkipped + "\")");

        // Both write statements are prepared once and reused by each commit; the persistent flag
        // tells SQLite that they will be kept for long. The upsert also replaces `kind`, so a key
        // may change its type.
        code =
            sqlite3_prepare_v3(s._db,
                               "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                               -1, SQLITE_PREPARE_PERSISTENT, &s._upsert, nullptr);
        if (code != SQLITE_OK) return outcome(code);
        code = sqlite3_prepare_v3(s._db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                  &s._delete, nullptr);
        if (code != SQLITE_OK) return outcome(code);
        return Probe::Ok;
    };

    std::string reason;
    Probe probed = probe(reason);
    // Only damage leads to a second attempt, and only to one. With the old file out of the way,
    // PrepareFile creates an empty one and the probe gives it a fresh table. A Failed verdict
    // leaves the file where it is.
    if (probed == Probe::Damaged) {
        std::string moveError;
        auto aside = DataFolder::KeepAside(store->_filePath, moveError);
        if (!aside)
            return fail(OpenStatus::Unusable,
                        "The preference file is damaged (" + reason + ") and " + moveError);
        Debug::LogError("PreferenceStore: " + store->_filePath.string() +
                        " is not a usable preference file (" + reason + "); it was kept as " +
                        aside->string() + " and an empty store was started");
        // `outcome` fills in only an empty reason, so the first attempt's text would otherwise be
        // reported for a failure of the second.
        reason.clear();
        probed = probe(reason);
    }
    if (probed != Probe::Ok)
        return fail(OpenStatus::Unusable,
                    "Cannot open the preference file " + store->_filePath.string() + ": " + reason);

    result.Status = OpenStatus::Ok;
    result.Store = std::move(store);
    return result;
}

// An instance that is already open is refused before Open runs, whichever folder is asked for.
// When opening fails the moved Store is null, so Instance() goes on returning null.
PreferenceStore::OpenStatus PreferenceStore::OpenInstance(const fs::path& dataFolder, std::string* message) {
    if (g_instance) {
        if (message)
            *message =
                "The preference store is already open on " + g_instance->_filePath.parent_path().string();
        return OpenStatus::AlreadyInUse;
    }
    OpenResult opened = Open(dataFolder);
    if (message) *message = opened.Message;
    g_instance = std::move(opened.Store);
    return opened.Status;
}

PreferenceStore* PreferenceStore::Instance() {
    return g_instance.get();
}

void PreferenceStore::CloseInstance() {
    g_instance.reset();
}

namespace {
// The open stores, main thread only. Never destroyed: stores held by statics close during exit.
std::vector<PreferenceStore*>& OpenStores() {
    static auto* stores = new std::vector<PreferenceStore*>();
    return *stores;
}
}  // namespace

PreferenceStore::PreferenceStore() {
    // The frame loop commits the open stores at the end of every frame; installed with the first store.
    [[maybe_unused]] static const int commitHook =
        EngineLoop::AddHook(EngineLoop::Phase::Commit, &PreferenceStore::CommitOpenStores);
    // A store is listed from construction, before Open gives it a database. That does no harm,
    // because CommitFrame returns early while nothing is pending. If Open fails, the destructor
    // takes it off the list again.
    OpenStores().push_back(this);
}

void PreferenceStore::CommitOpenStores() {
    // Loops over a copy of the list, so a store added during a commit cannot invalidate the
    // iteration.
    for (PreferenceStore* store : std::vector<PreferenceStore*>(OpenStores())) store->CommitFrame();
}

// The order matters: the pending changes need the prepared statements, sqlite3_close refuses a
// connection with statements left open, and the lock goes last so that no other process can enter
// the folder while this one is still writing.
PreferenceStore::~PreferenceStore() {
    std::erase(OpenStores(), this);
    if (_db) {
        if (!Save())
            Debug::LogError("PreferenceStore: " + std::to_string(_pending.size()) +
                            " changes could not be written to " + _filePath.string() + " before closing");
        sqlite3_finalize(_upsert);
        sqlite3_finalize(_delete);
        sqlite3_close(_db);
    }
    if (_lockFd >= 0) close(_lockFd);  // releases the folder
}

// Updates the value for readers now and records it for the next commit. Repeated changes to a key
// merge: setting it to 1 and then 2 in one frame writes a single row holding 2. A deletion noted
// earlier in the frame is replaced the same way.
void PreferenceStore::Set(std::string_view key, Value value) {
    auto it = _values.find(key);
    if (it == _values.end())
        it = _values.emplace(std::string(key), value).first;
    else
        it->second = value;
    auto pending = _pending.find(key);
    if (pending == _pending.end())
        _pending.emplace(std::string(key), std::move(value));
    else
        pending->second = std::move(value);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

// The stored type has to match and nothing is converted: after SetFloat("volume", 1.0f),
// GetInt("volume", 5) returns 5. GetFloat and GetString follow the same rule.
int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v)
                                                        : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

std::optional<PreferenceStore::Kind> PreferenceStore::KindOf(std::string_view key) const {
    const Value* v = Find(key);
    if (!v) return std::nullopt;
    // Relies on Kind's enumerators having the same order as the alternatives of Value.
    return static_cast<Kind>(v->index());
}

// The deletion is kept in _pending as an empty optional, which WritePending turns into a DELETE. A
// key set and deleted within one frame still leaves this note; its DELETE then matches no row,
// which is not an error. A key absent from _values adds nothing.
void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    auto pending = _pending.find(key);
    if (pending == _pending.end())
        _pending.emplace(std::string(key), std::nullopt);
    else
        pending->second = std::nullopt;
}

// Earlier pending changes are dropped because the wipe covers them. What is set afterwards
// collects in _pending again and is written after the wipe, so DeleteAll followed by SetInt("a",
// 1) leaves just "a" in the table.
void PreferenceStore::DeleteAll() {
    _values.clear();
    _pending.clear();
    _deleteAllPending = true;
}

// Pending changes are forgotten only once the transaction has been committed. On failure they and
// the wipe flag stay, and the hook tries them again at the end of the next frame together with
// anything newer.
bool PreferenceStore::CommitFrame() {
    if (!HasPendingChanges()) return true;
    if (!WritePending()) return false;
    _pending.clear();
    _deleteAllPending = false;
    if (_writeFailing) {
        _writeFailing = false;
        Debug::Log("PreferenceStore: writing to " + _filePath.string() + " works again");
    }
    return true;
}

// Writes the wipe, if one is due, and then the changes as one transaction, so the file gets all of
// them or none. It leaves _pending alone; clearing it is CommitFrame's task.
bool PreferenceStore::WritePending() {
    if (!_db) return false;
    // IMMEDIATE takes the write lock at the start, so a competing writer shows up here, before any
    // row has been changed.
    int code = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        ReportWriteFailure("cannot start a transaction: " + DbError(_db));
        return false;
    }
    auto abort = [this](const std::string& what) {
        // The message is composed before the rollback, since that call replaces the connection's
        // last error.
        std::string message = what + ": " + DbError(_db);
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        ReportWriteFailure(message);
        return false;
    };
    // Must run before the entries below, or it would remove the rows they have just written.
    if (_deleteAllPending && sqlite3_exec(_db, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
        return abort("cannot delete every entry");
    // Key order keeps the B-tree writes local: a large flush is several times faster.
    std::vector<const KeyMap<std::optional<Value>>::value_type*> ordered;
    ordered.reserve(_pending.size());
    for (const auto& entry : _pending) ordered.push_back(&entry);
    std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (const auto* entry : ordered) {
        const std::string& key = entry->first;
        const std::optional<Value>& change = entry->second;
        sqlite3_stmt* stmt = change ? _upsert : _delete;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        // SQLITE_STATIC lets SQLite read the bytes in place without a copy. This holds because the
        // strings live in _pending, which does not change until the statement has run.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (change) {
            // The variant's index is what the file stores as `kind`, and loading expects 0 for
            // int32_t, 1 for float and 2 for string. Reordering the alternatives of Value would
            // make existing files read wrongly.
            sqlite3_bind_int(stmt, 2, static_cast<int>(change->index()));
            if (auto* i = std::get_if<int32_t>(&*change)) {
                sqlite3_bind_int64(stmt, 3, *i);
            } else if (auto* f = std::get_if<float>(&*change)) {
                // The bits, not a REAL: NaN payloads and -0 come back exactly.
                sqlite3_bind_int64(stmt, 3, std::bit_cast<uint32_t>(*f));
            } else {
                const std::string& text = std::get<std::string>(*change);
                // Bound with an explicit length, so zero bytes inside the string survive. data()
                // is not null even for an empty string, so that is stored as an empty blob and not
                // as NULL.
                sqlite3_bind_blob64(stmt, 3, text.data(), text.size(), SQLITE_STATIC);
            }
        }
        code = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (code != SQLITE_DONE) return abort(std::string("cannot write \"") + key + "\"");
    }
    if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return abort("cannot commit");
    return true;
}

// The result tells only whether the changes were committed; a failed checkpoint does not alter it.
// The checkpoint is tried even with nothing pending, since earlier frames may have left commits in
// the journal. TRUNCATE also cuts the journal file to zero length when it completes.
bool PreferenceStore::Save() {
    bool committed = CommitFrame();
    if (_db &&
        sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
        // The changes are safe in the journal; only the move into the main file waits.
        int code = sqlite3_errcode(_db);
        // A busy or locked database is an expected, passing state, so it is not logged; a later
        // Save can do the checkpoint.
        if (code != SQLITE_BUSY && code != SQLITE_LOCKED)
            Debug::LogWarning("PreferenceStore: cannot checkpoint " + _filePath.string() + ": " +
                              DbError(_db));
    }
    return committed;
}

// CommitFrame resets the flag at the next success, so 300 failing frames in a row give one error
// line and then one line saying that writing works again.
void PreferenceStore::ReportWriteFailure(const std::string& what) {
    // Once per failing stretch, not once per frame.
    if (_writeFailing) return;
    _writeFailing = true;
    Debug::LogError("PreferenceStore: changes to " + _filePath.string() + " stay pending, " + what);
}

}  // namespace Engine
