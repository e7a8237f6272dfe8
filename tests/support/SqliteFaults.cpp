/*
 * Puts a VFS in front of SQLite's default one that forwards the calls it gets, but can refuse
 * writes and truncations as if the disk were full, counts syncs, and calls a test's hooks after a
 * log commit or before a sync on another thread. Connections opened while a SqliteFaults lives,
 * without naming a VFS, go through it. The file methods are plain functions, so they reach the
 * test's settings through g_owner and the real VFS through g_real.
 */
#include "support/SqliteFaults.h"

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>

namespace sk::test {
namespace {

// Null when no SqliteFaults is alive, so the file methods check it before each use.
SqliteFaults* g_owner = nullptr;
sqlite3_vfs* g_real = nullptr;

// SQLite sees only `base`, which must stay the first member for the casts between sqlite3_file and
// FaultFile to hold.
struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;
    bool isLog;
    bool commitFrame;  // the frame header just written ends a transaction
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

// Reads a big-endian number, the byte order of the log's header fields: 00 00 01 02 gives 258.
std::uint32_t Big32(const void* p) {
    const auto* b = static_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), buf, n, at); }
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    // Refused before the real write, so nothing of it reaches the file.
    if (g_owner && g_owner->diskFull()) return SQLITE_FULL;
    auto* ff = reinterpret_cast<FaultFile*>(f);
    int rc = Real(f)->pMethods->xWrite(Real(f), buf, n, at);
    // The first 32 bytes of a log are its own header, not a frame. A failed write leaves
    // commitFrame as it was.
    if (rc != SQLITE_OK || !ff->isLog || at < 32) return rc;
    // A log frame is written as its 24-byte header, then its page; a commit's header holds the size
    // of the database after it.
    if (n == 24) {
        // Bytes 4 to 7 of the frame header hold the database size in pages for a commit and 0 for
        // other frames. So a size of 5 marks the frame, and the hook waits for the write of its
        // page.
        ff->commitFrame = Big32(static_cast<const unsigned char*>(buf) + 4) != 0;
    } else if (ff->commitFrame) {
        // Cleared before the hook runs, so that a write to this log from inside the hook isn't
        // taken for the same commit again.
        ff->commitFrame = false;
        if (g_owner && g_owner->afterCommit && g_owner->onOwnThread()) g_owner->afterCommit();
    }
    return rc;
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (g_owner && g_owner->diskFull()) return SQLITE_FULL;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
// Syncs are counted before the real call, whatever its result. The hook for other threads also
// runs before it, so a test can hold a background sync there while its own thread goes on.
int Sync(sqlite3_file* f, int flags) {
    if (g_owner) {
        ++g_owner->syncs;
        if (g_owner->onOwnThread())
            ++g_owner->syncsOnThisThread;
        else if (g_owner->beforeSyncElsewhere)
            g_owner->beforeSyncElsewhere();
    }
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), at, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

// The entries are matched by position, so their order must follow sqlite3_io_methods. Version 3
// includes the shared-memory methods, which log mode uses, and the two fetch methods for
// memory-mapped reading.
const sqlite3_io_methods kMethods = {3,        Close,       Read,    Write,  Truncate,          Sync,
                                     FileSize, Lock,        Unlock,  CheckReservedLock, FileControl,
                                     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
                                     ShmUnmap, Fetch,       Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* ff = reinterpret_cast<FaultFile*>(f);
    // SQLite allocates szOsFile bytes for each file; the real VFS's own file object lies in that
    // block, right behind this one.
    ff->real = reinterpret_cast<sqlite3_file*>(ff + 1);
    ff->isLog = flags & SQLITE_OPEN_WAL;
    ff->commitFrame = false;
    int rc = g_real->xOpen(g_real, name, ff->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even if the open failed. Following the real
    // file's pointer means it is closed just when the real VFS expects it.
    f->pMethods = ff->real->pMethods ? &kMethods : nullptr;
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return g_real->xFullPathname(g_real, name, n, out); }
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { g_real->xDlError(g_real, n, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return g_real->xDlSym(g_real, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { g_real->xDlClose(g_real, handle); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int Sleep(sqlite3_vfs*, int micros) { return g_real->xSleep(g_real, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

sqlite3_vfs g_vfs;

}  // namespace

SqliteFaults::SqliteFaults() {
    // The VFS and its pointers are shared by the whole program, so a second object would take over
    // the first one's hooks. The throw comes before anything is changed.
    if (g_owner) throw std::logic_error("one SqliteFaults at a time");
    // Null asks for the default VFS, so this must run before the new one is registered as default,
    // or the calls would be forwarded to themselves.
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = {};
    // Version 2 is the one that adds xCurrentTimeInt64.
    g_vfs.iVersion = 2;
    // Room for both file objects, as Open lays them out: if FaultFile took 24 bytes and the real
    // one 120, SQLite would allocate 144.
    g_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_real->szOsFile;
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = "sk-test-faults";
    g_vfs.xOpen = Open;
    g_vfs.xDelete = Delete;
    g_vfs.xAccess = Access;
    g_vfs.xFullPathname = FullPathname;
    g_vfs.xDlOpen = DlOpen;
    g_vfs.xDlError = DlError;
    g_vfs.xDlSym = DlSym;
    g_vfs.xDlClose = DlClose;
    g_vfs.xRandomness = Randomness;
    g_vfs.xSleep = Sleep;
    g_vfs.xCurrentTime = CurrentTime;
    g_vfs.xGetLastError = GetLastError;
    g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    g_owner = this;
    // The 1 makes it the default, so code that opens a database needs no change to be tested.
    sqlite3_vfs_register(&g_vfs, 1);
}

SqliteFaults::~SqliteFaults() {
    sqlite3_vfs_unregister(&g_vfs);
    // Registering the real VFS again with 1 makes it the default once more, and the next
    // SqliteFaults will find it there.
    sqlite3_vfs_register(g_real, 1);
    g_owner = nullptr;
}

}  // namespace sk::test
