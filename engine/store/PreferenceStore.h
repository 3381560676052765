#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// The player's preferences: 32-bit integers, 32-bit floats and texts by key,
// kept in one SQLite file "prefs.sqlite" in the data folder.
//
// Reads come from memory. Every change is recorded as pending and written in
// one transaction by CommitFrame() (called by the frame loop at the end of each
// frame) or Save(); a value survives a killed process once that has run.
// Keys are case-sensitive and may hold any bytes; a set of another kind replaces
// the value; a read of another kind answers the default. Main thread only.
//
// One process at a time owns a data folder: opening takes an exclusive lock on
// "prefs.lock" for the life of the store, and a second opener is refused.
class PreferenceStore {
public:
    static constexpr const char* FileName = "prefs.sqlite";
    static constexpr const char* LockFileName = "prefs.lock";

    enum class Kind : int { Int = 0, Float = 1, String = 2 };

    enum class OpenStatus {
        Ok,
        // Another process (or another store in this one) holds the data folder.
        AlreadyInUse,
        // The folder or the file cannot be created, read or written.
        Unusable,
    };

    struct OpenResult {
        OpenStatus Status = OpenStatus::Unusable;
        std::string Message;  // set when Status is not Ok
        std::unique_ptr<PreferenceStore> Store;
    };

    // Opens a store of its own on the folder, creating both when missing. A
    // damaged or foreign file is kept aside under a new name, reported on the
    // error channel, and a fresh store starts.
    static OpenResult Open(const std::filesystem::path& dataFolder);

    // The running program's store: opened once by the program, reached through Instance().
    static OpenStatus OpenInstance(const std::filesystem::path& dataFolder, std::string* message = nullptr);
    // The running store, or null before OpenInstance succeeded / after CloseInstance.
    static PreferenceStore* Instance();
    // Saves and closes the running store, releasing the folder.
    static void CloseInstance();

    ~PreferenceStore();
    // Commits the frame's changes of every open store; the first store hooks it into the frame
    // loop's Commit phase, so a killed process keeps what its last complete frame wrote.
    static void CommitOpenStores();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    // The kind stored under the key, none when absent.
    std::optional<Kind> KindOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the pending changes in one transaction; true when nothing is left
    // pending. A failed write keeps the changes pending for the next try.
    bool CommitFrame();
    // CommitFrame, then moves the journal into the main file so the file alone
    // holds everything, synced to the disk.
    bool Save();

    bool HasPendingChanges() const { return _deleteAllPending || !_pending.empty(); }
    size_t Count() const { return _values.size(); }
    const std::filesystem::path& FilePath() const { return _filePath; }

private:
    using Value = std::variant<int32_t, float, std::string>;

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };
    template <typename T>
    using KeyMap = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;

    PreferenceStore();

    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    bool WritePending();
    void ReportWriteFailure(const std::string& what);

    std::filesystem::path _filePath;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    int _lockFd = -1;
    KeyMap<Value> _values;
    // Changes since the last commit: a value to write, or none for a deletion.
    KeyMap<std::optional<Value>> _pending;
    bool _deleteAllPending = false;
    bool _writeFailing = false;
};

}  // namespace Engine
