#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace sk {

// Typed preferences in one SQLite file. Every value lives in memory from the moment the store opens,
// so reads never touch the file; changes are visible at once and reach the file only on Save, all of
// them in one transaction. A read of a key stored with another type answers the caller's default.
//
// A damaged file is reported, kept aside next to the store under a new name, and the store starts
// empty; a damaged write-ahead log is kept aside the same way (with a copy of the file it belongs to)
// and the store goes on with what the file holds. A file that can be read but not written (a read-only
// data folder) is read, and every Save fails. A file that cannot be opened or written is reported and
// left untouched, the values stay in memory and every Save reports the failure and keeps the changes
// for the next one. Failures name the file and the cause; the first of each kind reaches stderr even
// while the log's output is switched off, since they mean the player's progress is not kept.
//
// Not thread-safe: the game uses it from the main thread only. The store's own checkpointer thread
// copies the write-ahead log into the file behind the saves (it only moves pages that are already
// saved, so what the file holds never depends on its timing).
class KeyValueStore {
public:
    explicit KeyValueStore(std::filesystem::path path);
    // Changes not saved yet are dropped, as they would be if the process died.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // True while the file is open for reading and writing.
    bool isWritable() const { return db_ != nullptr && !readOnly_; }
    // True while the file is open but can only be read.
    bool isReadOnly() const { return db_ != nullptr && readOnly_; }
    // Where a damaged file was kept when this store set one aside.
    const std::optional<std::filesystem::path>& setAsidePath() const { return setAside_; }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    std::size_t size() const { return values_.size(); }

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every change since the last successful Save in one transaction. False (and an error
    // in the log) when the file could not be written; the changes then wait for the next Save.
    // Inside a batch it only notes that a save is wanted and answers true.
    bool Save();
    bool hasUnsavedChanges() const { return clearPending_ || !pending_.empty(); }

    // Saves asked for inside a batch wait for its end, so that several write-through changes land in
    // one transaction. Batches nest; the end of the outermost one saves once if a save was asked for,
    // and answers that save's result (true when none was asked for).
    void BeginBatch() { ++batchDepth_; }
    bool EndBatch();
    bool inBatch() const { return batchDepth_ > 0; }

    // Once the write-ahead log holds kCheckpointPages pages, a save wakes the checkpointer, which
    // copies the log into the file and starts it over on a connection of its own: the disk syncs
    // this takes never run on the saving thread. Saves faster than the log can be copied hold off
    // for a moment once it passes kLongestLog pages, so that it stays bounded. Without a
    // checkpointer (it could not open the file) the save that passes kLongestLog copies the log.
    static constexpr int kCheckpointPages = 100;
    static constexpr int kLongestLog = 1000;
    // Waits until the checkpointer has nothing left to do, at most `timeout`; answers whether it is
    // idle (tools and tests that want the log copied before they look at the file).
    bool WaitForCheckpoints(std::chrono::milliseconds timeout);

    // What the file holds under `key` right now, read through a connection of its own (not what
    // memory holds); nullopt when the file cannot be read.
    std::optional<int> ReadSavedInt(std::string_view key, int defaultValue = 0) const;

private:
    using Value = std::variant<int, float, std::string>;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using ValueMap = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, Hash, std::equal_to<>>;

    enum class OpenResult { Opened, Damaged, Failed };

    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;

    // Opens the file (creating it) and merges its rows under the values changed since; a damaged
    // file is set aside and replaced by an empty one.
    bool Open(std::string& error);
    OpenResult TryOpen(std::string& error);
    OpenResult LoadRows(std::string& error);
    OpenResult OpenConnection(const std::string& name, int flags, std::string& error);
    bool SetAside(const std::string& reason);
    bool SetAsideLog(const std::string& reason);
    std::optional<std::filesystem::path> FreeAsideName(const std::string& reason);
    bool Commit(std::string& error, int& code);
    void CloseDb();
    static int OnLogWritten(void* self, sqlite3* db, const char* name, int pages);
    void StartLog();
    void StartCheckpointer();
    void StopCheckpointer();
    // The checkpointer's last failure, logged from the saving thread.
    void ReportCheckpointFailure();
    // The cause of the last failure in the player's words; empty when there is none to give.
    std::string CauseOf(int code, int systemErrno) const;
    // Logs the failure; the first of its kind also reaches stderr while the log's output is off.
    void Report(const std::string& kind, const std::string& message);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::string readOnlyCause_;
    // The last failed SQLite call's code and system error.
    int lastCode_ = 0;
    int lastErrno_ = 0;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;

    ValueMap values_;
    KeySet pending_;            // keys changed or deleted since the last successful Save
    bool clearPending_ = false; // DeleteAll since the last successful Save
    std::optional<std::filesystem::path> setAside_;
    int logPages_ = 0;  // pages in the write-ahead log after the last commit
    struct Checkpointer;
    std::unique_ptr<Checkpointer> checkpointer_;  // null while the file is closed or read-only
    int batchDepth_ = 0;
    bool saveInBatch_ = false;
    std::unordered_set<std::string> reported_;
};

}  // namespace sk
