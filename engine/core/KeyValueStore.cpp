#include "engine/core/KeyValueStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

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

// Retries a locked file after 50 us, doubling up to 10 ms, for about two seconds in all.
int WaitForLock(void*, int attempt) {
    constexpr int kMaxMicros = 10'000, kTotalMicros = 2'000'000;
    long waited = 0;
    for (int i = 0; i < attempt; ++i) waited += std::min(50L << std::min(i, 16), long(kMaxMicros));
    if (waited >= kTotalMicros) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(std::min(50L << std::min(attempt, 16), long(kMaxMicros))));
    return 1;
}

// A commit that changes nothing: it writes the file's first page with the same user_version.
int RewriteHeader(sqlite3* db, std::string& error) {
    std::string version;
    if (int rc = Exec(db, "PRAGMA user_version", error, &version); rc != SQLITE_OK) return rc;
    const std::string rewrite = "PRAGMA user_version=" + (version.empty() ? std::string("0") : version);
    return Exec(db, rewrite.c_str(), error);
}

constexpr const char* kReadOnlyFolder = "the data folder is read-only";
constexpr const char* kReadOnlyFile = "the file is read-only";
constexpr const char* kDiskFull = "no space left on the disk";
constexpr const char* kIsFolder = "it is a folder";

bool IsNoPermission(int code, int systemErrno) {
    int primary = code & 0xff;
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_AUTH) return true;
    return (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) &&
           (systemErrno == EACCES || systemErrno == EPERM || systemErrno == EROFS);
}

// A file name as an SQLite URI, for opening with query parameters.
std::string UriOf(const std::filesystem::path& path, const char* query) {
    std::string uri = "file:";
    for (char c : path.string()) {
        if (c == '%' || c == '?' || c == '#')
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    return uri + "?" + query;
}

std::optional<std::string> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t Big32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}
std::uint32_t Little32(const unsigned char* p) {
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | std::uint32_t(p[0]);
}

// SQLite's log checksum: pairs of 32-bit words, read in the byte order the log names.
void LogChecksum(bool bigEndian, const unsigned char* p, std::size_t n, std::uint32_t sum[2]) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        std::uint32_t a = bigEndian ? Big32(p + i) : Little32(p + i);
        std::uint32_t b = bigEndian ? Big32(p + i + 4) : Little32(p + i + 4);
        sum[0] += a + sum[1];
        sum[1] += b + sum[0];
    }
}

// What the wal-index (the "-shm" file) left by the last writer says about the log; only an index
// whose two header copies agree and check is believed.
struct LogIndex {
    std::uint32_t committedFrames = 0;  // frames of committed saves in the log
    std::uint32_t copiedFrames = 0;     // of those, already copied into the main file
    unsigned char salt[8] = {};
};

std::optional<LogIndex> ReadLogIndex(const std::filesystem::path& shm) {
    auto bytes = ReadAll(shm);
    if (!bytes || bytes->size() < 136) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes->data());
    if (std::memcmp(p, p + 48, 48) != 0) return std::nullopt;  // a writer was interrupted: SQLite recovers
    std::uint32_t version, mxFrame, nBackfill, stored[2];
    std::memcpy(&version, p, 4);
    std::memcpy(&mxFrame, p + 16, 4);
    std::memcpy(&stored, p + 40, 8);
    std::memcpy(&nBackfill, p + 96, 4);
    if (version != 3007000 || p[12] == 0) return std::nullopt;
    // The index is in the machine's own byte order.
    std::uint32_t sum[2] = {0, 0};
    const bool bigEndianMachine = std::endian::native == std::endian::big;
    LogChecksum(bigEndianMachine, p, 40, sum);
    if (sum[0] != stored[0] || sum[1] != stored[1]) return std::nullopt;
    LogIndex index;
    index.committedFrames = mxFrame;
    index.copiedFrames = nBackfill;
    std::memcpy(index.salt, p + 32, 8);
    return index;
}

// Why the write-ahead log beside a store cannot be replayed in full; empty when it can. A log cut
// short after its last commit is what a killed process leaves and is sound; what the index says
// was committed and is not copied into the file yet must be there.
// True while another process has the store open: SQLite keeps a read lock on this byte of the
// index for as long as a connection lives, and the log is then theirs to look after.
bool InUseElsewhere(const std::filesystem::path& shm) {
    const int fd = ::open(shm.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 128;
    probe.l_len = 1;
    const bool locked = fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

std::string LogDamage(const std::filesystem::path& wal, const std::filesystem::path& shm) {
    std::error_code ec;
    if (InUseElsewhere(shm)) return "";
    const bool hasLog = std::filesystem::is_regular_file(wal, ec);
    const std::optional<LogIndex> index =
        std::filesystem::is_regular_file(shm, ec) ? ReadLogIndex(shm) : std::nullopt;
    const bool needed = index && index->committedFrames > index->copiedFrames;
    if (!hasLog) return needed ? "the log is missing" : "";
    auto bytes = ReadAll(wal);
    if (!bytes) return "";  // unreadable: SQLite reports it when it opens the store
    if (bytes->empty()) return needed ? "the log is empty" : "";
    if (bytes->size() < 32) return "the log is cut short inside its header";
    const auto* p = reinterpret_cast<const unsigned char*>(bytes->data());
    const std::uint32_t magic = Big32(p);
    const std::uint32_t pageSize = Big32(p + 8);
    const bool bigEndian = magic & 1;
    std::uint32_t sum[2] = {0, 0};
    LogChecksum(bigEndian, p, 24, sum);
    if ((magic & ~1u) != 0x377f0682 || Big32(p + 4) != 3007000 || pageSize < 512 || pageSize > 65536 ||
        (pageSize & (pageSize - 1)) || sum[0] != Big32(p + 24) || sum[1] != Big32(p + 28))
        return "the log's header is not valid";
    if (!needed) return "";
    if (std::memcmp(p + 16, index->salt, 8) != 0) return "the log does not belong to its index";
    // Walk the frames as SQLite's recovery does and count those of complete, checked saves.
    std::uint32_t committed = 0;
    const std::size_t frameSize = 24 + std::size_t(pageSize);
    for (std::uint32_t frame = 0;; ++frame) {
        const std::size_t at = 32 + std::size_t(frame) * frameSize;
        if (at + frameSize > bytes->size()) break;
        const unsigned char* f = p + at;
        if (Big32(f) == 0 || std::memcmp(f + 8, p + 16, 8) != 0) break;
        LogChecksum(bigEndian, f, 8, sum);
        LogChecksum(bigEndian, f + 24, pageSize, sum);
        if (sum[0] != Big32(f + 16) || sum[1] != Big32(f + 20)) break;
        if (Big32(f + 4) != 0) committed = frame + 1;
    }
    if (committed < index->committedFrames)
        return fmt::format("it holds {} of the {} pages of saves its index lists", committed, index->committedFrames);
    return "";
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
    if (!Open(error)) {
        const std::string cause = CauseOf(lastCode_, lastErrno_);
        Report(cause.empty() ? "open: " + error : cause,
               fmt::format("cannot open the preference store {}: {}", path_.string(), cause.empty() ? error : cause));
    }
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
    if (batchDepth_ > 0) {
        saveInBatch_ = true;
        return true;
    }
    ReportCheckpointFailure();
    if (!hasUnsavedChanges()) return true;
    std::string error;
    auto fail = [&](const std::string& cause) {
        Report(cause.empty() ? "save: " + error : cause,
               fmt::format("cannot save the preference store {}: {}; the changes are kept for the next save",
                           path_.string(), cause.empty() ? error : cause));
        return false;
    };
    if (!db_ && !Open(error)) return fail(CauseOf(lastCode_, lastErrno_));
    if (readOnly_) return fail(readOnlyCause_);
    int code = SQLITE_OK;
    if (Commit(error, code)) return true;
    if (IsDamage(code) && SetAside(error)) {
        // Everything is still in memory: it all goes into the new file.
        std::string reopenError;
        if (TryOpen(reopenError) == OpenResult::Opened && !readOnly_ && Commit(error, code)) return true;
        if (!reopenError.empty()) error = reopenError;
    }
    return fail(CauseOf(lastCode_, lastErrno_));
}

// The store's checkpointer: a thread with two connections of its own. A checkpoint syncs the log,
// copies it into the file and syncs the file; the first commit into a fully copied log starts it
// over and syncs its new header. Both happen here: the checkpoint in PASSIVE mode, which takes no
// lock a save waits for, and the restart as a commit of its own that changes nothing, which holds
// the write lock for the one sync of the log's header. While the log is copied, `pin` holds a read
// of the log, so that a save coming between the copy and that commit cannot start the log over
// itself (and take the sync); it appends, and the log is copied again.
struct KeyValueStore::Checkpointer {
    std::string path;
    sqlite3* db = nullptr;
    sqlite3* pin = nullptr;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;  // a save found the log long enough, or the store closes
    std::condition_variable idle;  // the thread has nothing left to do
    bool due = false;
    bool working = false;
    std::atomic<bool> stop = false;  // set under the mutex
    std::string failure;             // the last failure, for the saving thread to report
    int restartedPages = 0;          // the log's length after db's last commit

    ~Checkpointer() {
        sqlite3_close_v2(pin);
        sqlite3_close_v2(db);
    }
    void Run();
    // Copies the log into the file and starts it over; answers the failure, if any.
    std::string Work();
    // One checkpoint; `logged` and `copied` are the log's frames and those now in the file.
    int Checkpoint(bool holdSavesOff, int& logged, int& copied, std::string& error);
};

void KeyValueStore::Checkpointer::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return due || stop; });
        if (stop) break;
        due = false;
        working = true;
        lock.unlock();
        std::string failed = Work();
        lock.lock();
        working = false;
        if (!failed.empty()) failure = std::move(failed);
        idle.notify_all();
    }
    working = false;
    idle.notify_all();
}

int KeyValueStore::Checkpointer::Checkpoint(bool holdSavesOff, int& logged, int& copied, std::string& error) {
    // A statement rather than the C call, so that closing the store can interrupt it.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, holdSavesOff ? "PRAGMA wal_checkpoint(RESTART)" : "PRAGMA wal_checkpoint(PASSIVE)",
                                -1, &stmt, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        logged = sqlite3_column_int(stmt, 1);
        copied = sqlite3_column_int(stmt, 2);
        rc = sqlite3_step(stmt);
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
}

std::string KeyValueStore::Checkpointer::Work() {
    std::string error, ignored;
    auto failed = [&](int rc) -> std::string {
        if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK", ignored);
        if (!sqlite3_get_autocommit(pin)) Exec(pin, "ROLLBACK", ignored);
        // Another process checkpointing or reading, or the store closing: the log waits.
        const int primary = rc & 0xff;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_INTERRUPT) return {};
        return error;
    };
    // What the log's index says, as every connection sees it (the "-shm" file is shared memory).
    const std::filesystem::path shm = path + "-shm";
    if (auto index = ReadLogIndex(shm); index && index->committedFrames < std::uint32_t(kCheckpointPages)) return {};
    int logged = 0;
    // Saves made while the log is copied stay in it: a few passes catch up with the saves a game
    // makes. Saves faster than that are held off while the rest is copied, once the log is past
    // kLongestLog; the next save may then be the one that starts it over.
    for (int pass = 1; pass <= 4 && !stop; ++pass) {
        const bool holdSavesOff = pass == 4;
        if (holdSavesOff && logged < kLongestLog) return {};  // the next save wakes it again
        int rc = SQLITE_OK;
        if (!holdSavesOff) {
            if ((rc = Exec(pin, "BEGIN", error)) != SQLITE_OK ||
                (rc = Exec(pin, "SELECT count(*) FROM sqlite_schema", error)) != SQLITE_OK)
                return failed(rc);
        }
        int copied = 0;
        if ((rc = Checkpoint(holdSavesOff, logged, copied, error)) != SQLITE_OK) return failed(rc);
        if (logged <= 0 || copied < logged) {
            if (!holdSavesOff && (rc = Exec(pin, "COMMIT", error)) != SQLITE_OK) return failed(rc);
            if (logged <= 0) return {};
            continue;
        }
        // The first commit into the copied log, so it takes the header's sync. The pin goes once
        // the write lock is held: the restart needs every reader of the log gone.
        restartedPages = 0;
        if ((rc = Exec(db, "BEGIN IMMEDIATE", error)) != SQLITE_OK) return failed(rc);
        if (!holdSavesOff && (rc = Exec(pin, "COMMIT", error)) != SQLITE_OK) return failed(rc);
        // Saves that came before the write lock are not copied yet: a commit now would only append.
        if (auto index = ReadLogIndex(shm); index && index->committedFrames != index->copiedFrames) {
            if ((rc = Exec(db, "ROLLBACK", error)) != SQLITE_OK) return failed(rc);
            logged = int(index->committedFrames);
            continue;
        }
        if ((rc = RewriteHeader(db, error)) != SQLITE_OK || (rc = Exec(db, "COMMIT", error)) != SQLITE_OK)
            return failed(rc);
        // More than its own page: the log was not started over (a save came first), so it goes on.
        if (restartedPages <= 1) return {};
        logged = restartedPages;
    }
    return {};
}

int KeyValueStore::OnLogWritten(void* self, sqlite3* db, const char* name, int pages) {
    auto* store = static_cast<KeyValueStore*>(self);
    store->logPages_ = pages;
    if (Checkpointer* c = store->checkpointer_.get()) {
        if (pages >= kCheckpointPages) {
            // Also while it works: what this save added may be past what it copies.
            std::lock_guard lock(c->mutex);
            if (!c->due) {
                c->due = true;
                c->wake.notify_one();
            }
        }
        return SQLITE_OK;
    }
    // After the commit, with the write lock released, as SQLite's automatic checkpoint runs.
    if (pages >= kLongestLog) sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

void KeyValueStore::StartCheckpointer() {
    auto c = std::make_unique<Checkpointer>();
    c->path = path_.string();
    std::string error;
    int rc = SQLITE_OK;
    for (sqlite3** db : {&c->db, &c->pin}) {
        if ((rc = sqlite3_open_v2(path_.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)) != SQLITE_OK)
            break;
        sqlite3_extended_result_codes(*db, 1);
        // The main connection closes last and does the final checkpoint, as it always has.
        sqlite3_db_config(*db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // The restart's commit waits for a save to end (microseconds), or for another process.
        sqlite3_busy_timeout(*db, 250);
        // NORMAL: a checkpoint syncs the log before the file is written and the file after, and a
        // restarted log's header is synced before its first frame; commits themselves never sync.
        if ((rc = Exec(*db, "PRAGMA synchronous=NORMAL", error)) != SQLITE_OK) break;
        if ((rc = Exec(*db, "PRAGMA wal_autocheckpoint=0", error)) != SQLITE_OK) break;
    }
    auto noCheckpointer = [&](const std::string& cause) {
        Log::Warning(fmt::format("preference store {}: no checkpointer ({}); saves copy the log themselves",
                                 path_.string(), cause));
    };
    if (rc != SQLITE_OK) return noCheckpointer(error.empty() ? sqlite3_errstr(rc) : error);
    sqlite3_wal_hook(
        c->db,
        [](void* self, sqlite3*, const char*, int pages) {
            static_cast<Checkpointer*>(self)->restartedPages = pages;
            return SQLITE_OK;
        },
        c.get());
    try {
        c->thread = std::thread([raw = c.get()] { raw->Run(); });
    } catch (const std::system_error& e) {
        return noCheckpointer(e.what());
    }
    checkpointer_ = std::move(c);
}

// Waits for the checkpointer's current step: it ends at the next page it copies, or after the one
// sync it may be in. What it has not copied stays in the log, which the main connection still has.
void KeyValueStore::StopCheckpointer() {
    if (!checkpointer_) return;
    Checkpointer& c = *checkpointer_;
    {
        std::lock_guard lock(c.mutex);
        c.stop = true;
        c.wake.notify_one();
    }
    sqlite3_interrupt(c.db);
    c.thread.join();
    checkpointer_.reset();
}

void KeyValueStore::ReportCheckpointFailure() {
    if (!checkpointer_) return;
    std::string failure;
    {
        std::lock_guard lock(checkpointer_->mutex);
        failure = std::move(checkpointer_->failure);
        checkpointer_->failure.clear();
    }
    if (!failure.empty())
        Report("checkpoint", fmt::format("cannot copy the log of the preference store {} into it: {}; the saves "
                                         "stay in the log",
                                         path_.string(), failure));
}

bool KeyValueStore::WaitForCheckpoints(std::chrono::milliseconds timeout) {
    if (!checkpointer_) return true;
    Checkpointer& c = *checkpointer_;
    std::unique_lock lock(c.mutex);
    return c.idle.wait_for(lock, timeout, [&] { return !c.due && !c.working; });
}

// The first commit into an empty or fully copied log starts it over and syncs its new header: a
// commit that changes nothing but rewrites the file's own header takes that sync, so a save never does.
void KeyValueStore::StartLog() {
    std::string error;
    RewriteHeader(db_, error);
}

bool KeyValueStore::EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !saveInBatch_) return true;
    saveInBatch_ = false;
    return Save();
}

std::optional<int> KeyValueStore::ReadSavedInt(std::string_view key, int defaultValue) const {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) return std::nullopt;
    // As the store itself opens a file it cannot write: through the log when it can, else the file alone.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        std::optional<int> result;
        int rc = sqlite3_open_v2(UriOf(path_, query).c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) result = defaultValue;
            if (rc == SQLITE_ROW) {
                const char* kind = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                const sqlite3_int64 i = sqlite3_column_int64(stmt, 1);
                const bool isInt = kind && std::string_view(kind) == kKindInt && sqlite3_column_type(stmt, 1) == SQLITE_INTEGER &&
                                   i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
                result = isInt ? static_cast<int>(i) : defaultValue;
            }
        }
        sqlite3_finalize(stmt);
        sqlite3_close_v2(db);
        if (result) return result;
    }
    return std::nullopt;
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
        lastCode_ = rc;
        lastErrno_ = sqlite3_system_errno(db_);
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
    namespace fs = std::filesystem;
    CloseDb();
    std::error_code ec;
    if (fs::is_directory(path_, ec)) {
        lastCode_ = SQLITE_CANTOPEN;
        lastErrno_ = EISDIR;
        error = kIsFolder;
        return OpenResult::Failed;
    }
    // SQLite would replay a damaged log only up to the damage and then drop it with every save it
    // held: it is looked at before SQLite touches it.
    bool logLeftAlone = false;
    if (std::string damage = LogDamage(path_.string() + "-wal", path_.string() + "-shm"); !damage.empty())
        logLeftAlone = !SetAsideLog(damage);
    const bool empty =
        fs::is_regular_file(path_, ec) && fs::file_size(path_, ec) == 0 && !fs::exists(path_.string() + "-wal", ec);

    OpenResult result = OpenResult::Failed;
    if (!logLeftAlone) result = OpenConnection(path_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (result == OpenResult::Failed && (logLeftAlone || IsNoPermission(lastCode_, lastErrno_)) &&
        fs::is_regular_file(path_, ec)) {
        // Writing is impossible: the player still gets what the file holds. Without the right to
        // create the log's index SQLite reads a logged file only as it is on disk.
        const std::string cause = logLeftAlone ? CauseOf(SQLITE_READONLY, EACCES) : CauseOf(lastCode_, lastErrno_);
        std::string readError;
        if (!logLeftAlone)
            result = OpenConnection(UriOf(path_, "mode=ro"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, readError);
        if (result == OpenResult::Failed)
            result = OpenConnection(UriOf(path_, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, readError);
        if (result == OpenResult::Opened) readOnlyCause_ = cause.empty() ? std::string(kReadOnlyFile) : cause;
        if (result == OpenResult::Damaged) error = readError;
    }
    if (result != OpenResult::Opened) return result;
    if (readOnly_)
        Report(readOnlyCause_, fmt::format("the preference store {} can be read but not written ({}): progress cannot be saved",
                                           path_.string(), readOnlyCause_));
    if (empty)
        Report("empty", fmt::format("the preference store {} is empty (zero bytes): it starts as a new store",
                                    path_.string()));
    return OpenResult::Opened;
}

KeyValueStore::OpenResult KeyValueStore::OpenConnection(const std::string& name, int flags, std::string& error) {
    CloseDb();
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int code, std::string message) {
        error = std::move(message);
        lastCode_ = code;
        lastErrno_ = db_ ? sqlite3_system_errno(db_) : 0;
        // A damaged file is renamed next, exactly as it was found.
        if (db_ && IsDamage(code)) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        CloseDb();
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db_, 1);
    // Another process (a developer tool) may hold the file for a moment, and the checkpointer holds
    // it for a sync when it starts the log over (or for a copy when saves outrun it). SQLite's own
    // wait sleeps a whole millisecond first and then longer; a save retries sooner.
    sqlite3_busy_handler(db_, &WaitForLock, nullptr);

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
    if (readOnly_) readOnlyCause_ = CauseOf(SQLITE_READONLY, EACCES);
    if (!readOnly_) {
        // WAL with synchronous=NORMAL: a commit is complete once its frames are written to the log,
        // which the kernel keeps even if the process is killed the next instant, and a save costs no
        // fsync (checkpoints do sync). A power cut can roll back the last saves but never leaves a
        // torn file; synchronous=FULL would close that gap at the cost of an fsync on every save,
        // and the game saves on every setter.
        std::string mode;
        if ((rc = Exec(db_, "PRAGMA journal_mode=WAL", error, &mode)) != SQLITE_OK) return fail(rc, error);
        if ((rc = Exec(db_, "PRAGMA synchronous=NORMAL", error)) != SQLITE_OK) return fail(rc, error);
        // SQLite's own checkpoint would run inside the save that passes 1000 pages: it syncs the log
        // and the file (about 4 MB at once, 7-9 ms), and the next save syncs the restarted log's
        // header. The checkpointer does all of it on its own thread; this hook wakes it, and keeps
        // SQLite's bound when there is none.
        sqlite3_wal_hook(db_, &KeyValueStore::OnLogWritten, this);
        rc = Exec(db_,
                  "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)"
                  " WITHOUT ROWID",
                  error);
        if (rc != SQLITE_OK) return fail(rc, error);
    }
    if (OpenResult loaded = hasTable ? LoadRows(error) : OpenResult::Opened; loaded != OpenResult::Opened) {
        lastCode_ = SQLITE_ERROR;
        lastErrno_ = 0;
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
        if (logPages_ == 0) StartLog();
        StartCheckpointer();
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

std::optional<std::filesystem::path> KeyValueStore::FreeAsideName(const std::string& reason) {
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
            Report("damaged", fmt::format("the preference store {} is damaged ({}) and no free name was found to keep it aside",
                                          path_.string(), reason));
            return std::nullopt;
        }
        aside = path_.parent_path() / AsideName(path_, attempt);
    }
    return aside;
}

bool KeyValueStore::SetAside(const std::string& reason) {
    CloseDb();
    std::error_code ec;
    const auto aside = FreeAsideName(reason);
    if (!aside) return false;
    // The log and index files go first: a log left behind would be replayed into the new file.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = path_.string() + suffix;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, aside->string() + suffix, ec);
        if (ec) break;
    }
    if (!ec) std::filesystem::rename(path_, *aside, ec);
    if (ec) {
        Report("damaged", fmt::format("the preference store {} is damaged ({}) and could not be kept aside as {}: {}",
                                      path_.string(), reason, aside->string(), ec.message()));
        return false;
    }
    setAside_ = *aside;
    Report("damaged", fmt::format("the preference store {} is damaged ({}); kept it as {} and started a new one",
                                  path_.string(), reason, aside->string()));
    // The new file gets everything still held in memory.
    for (const auto& entry : values_)
        if (!pending_.contains(entry.first)) pending_.insert(entry.first);
    clearPending_ = false;
    return true;
}

// The log goes aside with a copy of the file it was written against, so that the set can be opened
// together later; the store itself stays in place with what it holds.
bool KeyValueStore::SetAsideLog(const std::string& reason) {
    CloseDb();
    std::error_code ec;
    const auto aside = FreeAsideName(reason);
    if (!aside) return false;
    const std::filesystem::path log = path_.string() + "-wal";
    if (std::filesystem::exists(path_, ec)) std::filesystem::copy_file(path_, *aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path from = path_.string() + suffix;
        if (ec || !std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, aside->string() + suffix, ec);
    }
    if (ec) {
        Report("damaged log", fmt::format("the log {} of the preference store is damaged ({}) and could not be kept aside as {}: {}; "
                                          "the store is read without it and left as it is",
                                          log.string(), reason, aside->string(), ec.message()));
        return false;
    }
    setAside_ = *aside;
    Report("damaged log", fmt::format("the log {} of the preference store is damaged ({}); kept it as {}-wal beside a copy of the "
                                      "store, and went on with what the store itself holds",
                                      log.string(), reason, aside->string()));
    return true;
}

std::string KeyValueStore::CauseOf(int code, int systemErrno) const {
    const int primary = code & 0xff;
    if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT) return kDiskFull;
    if (systemErrno == EISDIR) return kIsFolder;
    if (systemErrno == ENOTDIR) return "the data folder is not a folder";
    std::filesystem::path folder = path_.parent_path();
    if (folder.empty()) folder = ".";
    const bool folderWritable = access(folder.c_str(), W_OK) == 0;
    // SQLite's own retry to read a file it cannot create leaves "no such file" as the last error.
    if (IsNoPermission(code, systemErrno) || (primary == SQLITE_CANTOPEN && !folderWritable))
        return folderWritable ? kReadOnlyFile : kReadOnlyFolder;
    return {};
}

void KeyValueStore::Report(const std::string& kind, const std::string& message) {
    const bool first = reported_.insert(kind).second;
    Log::Error(message);
    // The game switches the log's output off after start-up; a lost save must still reach the player.
    if (first && !Log::OutputEnabled()) std::fprintf(stderr, "[error] %s\n", message.c_str());
}

void KeyValueStore::CloseDb() {
    // Before anything renames or closes the files under it.
    StopCheckpointer();
    for (sqlite3_stmt** stmt : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnly_ = false;
    readOnlyCause_.clear();
    logPages_ = 0;
}

}  // namespace sk
