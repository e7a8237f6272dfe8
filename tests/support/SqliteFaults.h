#pragma once
#include <functional>

namespace sk::test {

// SQLite's own file layer with faults a test switches on, installed as SQLite's default while it
// lives (connections opened before keep the layer they had): writes that fail as on a full disk,
// and a call at every moment a commit has reached a write-ahead log, where a killed process would
// leave exactly what is on disk.
class SqliteFaults {
public:
    SqliteFaults();
    ~SqliteFaults();
    SqliteFaults(const SqliteFaults&) = delete;
    SqliteFaults& operator=(const SqliteFaults&) = delete;

    // While set, every write answers what a full disk makes SQLite answer.
    void SetDiskFull(bool full) { diskFull_ = full; }
    bool diskFull() const { return diskFull_; }

    // Runs right after the last page of each commit is written to a log.
    std::function<void()> afterCommit;
    // Syncs asked of the disk so far, of any file.
    int syncs = 0;

private:
    bool diskFull_ = false;
};

}  // namespace sk::test
