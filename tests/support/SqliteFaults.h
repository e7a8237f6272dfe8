#pragma once
#include <atomic>
#include <functional>
#include <thread>

namespace sk::test {

// SQLite's own file layer with faults a test switches on, installed as SQLite's default while it
// lives (connections opened before keep the layer they had): writes that fail as on a full disk,
// a call at every moment a commit has reached a write-ahead log, where a killed process would
// leave exactly what is on disk, and the syncs counted by the thread that asks for them.
class SqliteFaults {
public:
    SqliteFaults();
    ~SqliteFaults();
    SqliteFaults(const SqliteFaults&) = delete;
    SqliteFaults& operator=(const SqliteFaults&) = delete;

    // While set, every write answers what a full disk makes SQLite answer.
    void SetDiskFull(bool full) { diskFull_ = full; }
    bool diskFull() const { return diskFull_; }

    // Runs right after the last page of each commit this thread makes is written to a log.
    std::function<void()> afterCommit;
    // Runs before each sync another thread asks of the disk (on that thread).
    std::function<void()> beforeSyncElsewhere;
    // Syncs asked of the disk so far, of any file: by any thread, and by the thread that made this.
    std::atomic<int> syncs = 0;
    std::atomic<int> syncsOnThisThread = 0;

    bool onOwnThread() const { return std::this_thread::get_id() == thread_; }

private:
    std::atomic<bool> diskFull_ = false;
    std::thread::id thread_ = std::this_thread::get_id();
};

}  // namespace sk::test
