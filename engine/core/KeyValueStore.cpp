#include "engine/core/KeyValueStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace sk {
namespace {

constexpr const char* kKindInt = "int";
constexpr const char* kKindFloat = "float";
constexpr const char* kKindString = "string";

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// One statement run to its end; the first column of the first row, if any, goes to firstRow.
int Exec(sqlite3* db, const char* sql, std::string& error, std::string* firstRow = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return rc;
    }
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstRow) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstRow = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string AsideName(const std::filesystem::path& path, int attempt) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::string name = fmt::format("{}.corrupt-{:04}{:02}{:02}-{:02}{:02}{:02}", path.filename().string(),
                                   utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                                   utc.tm_sec);
    if (attempt > 1) name += fmt::format("-{}", attempt);
    return name;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path path) : path_(std::move(path)) {
    std::string error;
    if (!Open(error)) Log::Error(fmt::format("cannot open the preference store {}: {}", path_.string(), error));
}

KeyValueStore::~KeyValueStore() { CloseDb(); }

const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void KeyValueStore::SetInt(std::string_view key, int value) { Set(key, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void KeyValueStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // Rewriting what the file already holds would only cost a transaction. NaN never equals
        // itself, so it is always written; that is harmless.
        if (it->second == value) return;
        it->second = std::move(value);
    }
    if (!pending_.contains(key)) pending_.emplace(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (!pending_.contains(key)) pending_.emplace(key);
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    pending_.clear();
    clearPending_ = true;
}

bool KeyValueStore::Save() {
    if (!hasUnsavedChanges()) return true;
    std::string error;
    if (!db_ && !Open(error)) {
        Log::Error(fmt::format("cannot save the preference store {}: {}; the changes are kept for the next save",
                               path_.string(), error));
        return false;
    }
    if (readOnly_) {
        Log::Error(fmt::format("cannot save the preference store {}: the file is read-only", path_.string()));
        return false;
    }
    int code = SQLITE_OK;
    if (Commit(error, code)) return true;
    if (IsDamage(code) && SetAside(error)) {
        // Everything is still in memory: it all goes into the new file.
        std::string reopenError;
        if (TryOpen(reopenError) == OpenResult::Opened && Commit(error, code)) return true;
        if (!reopenError.empty()) error = reopenError;
    }
    Log::Error(fmt::format("cannot save the preference store {}: {}; the changes are kept for the next save",
                           path_.string(), error));
    return false;
}

bool KeyValueStore::Commit(std::string& error, int& code) {
    auto step = [&](sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) error = sqlite3_errmsg(db_);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc;
    };
    auto fail = [&](int rc) {
        code = rc;
        std::string message = error;
        if (!sqlite3_get_autocommit(db_)) step(rollback_);
        error = std::move(message);
        return false;
    };
    int rc = step(begin_);
    if (rc != SQLITE_DONE) return fail(rc);
    if (clearPending_ && (rc = step(eraseAll_)) != SQLITE_DONE) return fail(rc);
    for (const std::string& key : pending_) {
        const Value* v = Find(key);
        sqlite3_stmt* stmt = v ? upsert_ : erase_;
        sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (v) {
            if (const int* i = std::get_if<int>(v)) {
                sqlite3_bind_text(stmt, 2, kKindInt, -1, SQLITE_STATIC);
                sqlite3_bind_int(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(v)) {
                sqlite3_bind_text(stmt, 2, kKindFloat, -1, SQLITE_STATIC);
                // SQLite turns NaN into NULL; the loader turns it back.
                if (std::isnan(*f))
                    sqlite3_bind_null(stmt, 3);
                else
                    sqlite3_bind_double(stmt, 3, *f);
            } else {
                const std::string& s = std::get<std::string>(*v);
                sqlite3_bind_text(stmt, 2, kKindString, -1, SQLITE_STATIC);
                sqlite3_bind_text64(stmt, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        if ((rc = step(stmt)) != SQLITE_DONE) return fail(rc);
    }
    if ((rc = step(commit_)) != SQLITE_DONE) return fail(rc);
    pending_.clear();
    clearPending_ = false;
    return true;
}

bool KeyValueStore::Open(std::string& error) {
    OpenResult result = TryOpen(error);
    if (result == OpenResult::Damaged) {
        if (!SetAside(error)) {
            error = "the damaged file could not be kept aside, so it is left as it is";
            return false;
        }
        result = TryOpen(error);
    }
    return result == OpenResult::Opened;
}

KeyValueStore::OpenResult KeyValueStore::TryOpen(std::string& error) {
    CloseDb();
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    auto fail = [&](int code, std::string message) {
        error = std::move(message);
        // A damaged file is renamed next, exactly as it was found.
        if (db_ && IsDamage(code)) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        CloseDb();
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db_, 1);
    // Another process (a developer tool) may hold the file for a moment.
    sqlite3_busy_timeout(db_, 250);

    // Checked before anything writes to the file, so a damaged one is kept aside untouched.
    std::string check;
    if ((rc = Exec(db_, "PRAGMA quick_check", error, &check)) != SQLITE_OK) return fail(rc, error);
    if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + check);
    std::string tables;
    rc = Exec(db_, "SELECT count(*) FROM sqlite_schema WHERE type='table' AND name='prefs'", error, &tables);
    if (rc != SQLITE_OK) return fail(rc, error);
    bool hasTable = tables != "0";
    if (hasTable) {
        sqlite3_stmt* probe = nullptr;
        rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs LIMIT 0", -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if ((rc & 0xff) == SQLITE_ERROR)
            return fail(SQLITE_NOTADB, fmt::format("not a preference store ({})", sqlite3_errmsg(db_)));
        if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    }

    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
    if (!readOnly_) {
        // WAL with synchronous=NORMAL: a commit is complete once its frames are written to the log,
        // which the kernel keeps even if the process is killed the next instant, and a save costs no
        // fsync (checkpoints do sync). A power cut can roll back the last saves but never leaves a
        // torn file; synchronous=FULL would close that gap at the cost of an fsync on every save,
        // and the game saves on every setter.
        std::string mode;
        if ((rc = Exec(db_, "PRAGMA journal_mode=WAL", error, &mode)) != SQLITE_OK) return fail(rc, error);
        if ((rc = Exec(db_, "PRAGMA synchronous=NORMAL", error)) != SQLITE_OK) return fail(rc, error);
        rc = Exec(db_,
                  "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)"
                  " WITHOUT ROWID",
                  error);
        if (rc != SQLITE_OK) return fail(rc, error);
    }
    if (OpenResult loaded = hasTable ? LoadRows(error) : OpenResult::Opened; loaded != OpenResult::Opened) {
        if (loaded == OpenResult::Damaged) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        CloseDb();
        return loaded;
    }
    if (!readOnly_) {
        struct {
            sqlite3_stmt** stmt;
            const char* sql;
        } statements[] = {
            {&begin_, "BEGIN IMMEDIATE"},
            {&commit_, "COMMIT"},
            {&rollback_, "ROLLBACK"},
            {&upsert_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
            {&erase_, "DELETE FROM prefs WHERE key = ?1"},
            {&eraseAll_, "DELETE FROM prefs"},
        };
        for (auto& s : statements)
            if ((rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr)) != SQLITE_OK)
                return fail(rc, sqlite3_errmsg(db_));
    }
    return OpenResult::Opened;
}

// Reads every row; values changed in memory since (while the file could not be opened) win.
KeyValueStore::OpenResult KeyValueStore::LoadRows(std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    ValueMap loaded;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        const char* kindText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        std::string_view kind = kindText ? kindText : "";
        int type = sqlite3_column_type(stmt, 2);
        std::optional<Value> value;
        if (kind == kKindInt && type == SQLITE_INTEGER) {
            sqlite3_int64 i = sqlite3_column_int64(stmt, 2);
            if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
                value = static_cast<int>(i);
        } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            value = static_cast<float>(sqlite3_column_double(stmt, 2));
        } else if (kind == kKindFloat && type == SQLITE_NULL) {
            value = std::numeric_limits<float>::quiet_NaN();
        } else if (kind == kKindString && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
            const void* bytes = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(stmt, 2))
                                                    : sqlite3_column_blob(stmt, 2);
            value = std::string(static_cast<const char*>(bytes),
                                bytes ? static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)) : 0);
        }
        if (!value) {
            Log::Warning(fmt::format("preference store {}: ignoring the entry \"{}\" of kind \"{}\"", path_.string(),
                                     key, kind));
            continue;
        }
        loaded.insert_or_assign(std::move(key), std::move(*value));
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    if (clearPending_) return OpenResult::Opened;
    for (auto& [key, value] : loaded)
        if (!pending_.contains(key)) values_.insert_or_assign(key, std::move(value));
    return OpenResult::Opened;
}

bool KeyValueStore::SetAside(const std::string& reason) {
    CloseDb();
    std::error_code ec;
    std::filesystem::path aside;
    auto taken = [&](const std::filesystem::path& p) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            if (std::filesystem::exists(p.string() + suffix, ec) || ec) return true;
        return false;
    };
    // A rename would replace a file kept earlier.
    for (int attempt = 1; aside.empty() || taken(aside); ++attempt) {
        if (attempt > 1000) {
            Log::Error(fmt::format("the preference store {} is damaged ({}) and no free name was found to keep it aside",
                                   path_.string(), reason));
            return false;
        }
        aside = path_.parent_path() / AsideName(path_, attempt);
    }
    // The log and index files go first: a log left behind would be replayed into the new file.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = path_.string() + suffix;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, aside.string() + suffix, ec);
        if (ec) break;
    }
    if (!ec) std::filesystem::rename(path_, aside, ec);
    if (ec) {
        Log::Error(fmt::format("the preference store {} is damaged ({}) and could not be kept aside as {}: {}",
                               path_.string(), reason, aside.string(), ec.message()));
        return false;
    }
    setAside_ = aside;
    Log::Error(fmt::format("the preference store {} is damaged ({}); kept it as {} and started a new one",
                           path_.string(), reason, aside.string()));
    // The new file gets everything still held in memory.
    for (const auto& entry : values_)
        if (!pending_.contains(entry.first)) pending_.insert(entry.first);
    clearPending_ = false;
    return true;
}

void KeyValueStore::CloseDb() {
    for (sqlite3_stmt** stmt : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnly_ = false;
}

}  // namespace sk
