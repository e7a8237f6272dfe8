#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Prefs.h"
#include "tests/support/TempDir.h"

namespace sk {
namespace {

// Two keys written by every save must always be found together: a save is one transaction.
std::string Payload(int counter) { return std::string(64 + counter % 500, char('a' + counter % 26)) + std::to_string(counter); }

// The child: continues the counter from the store, then sets and saves it as fast as it can,
// telling the parent after each Save has returned. It never ends by itself.
[[noreturn]] void SaveLoop(const std::filesystem::path& dataDir, int ackFd) {
    Application::SetDataDir(dataDir);
    Prefs::Reopen();
    for (int counter = Prefs::GetInt("counter") + 1;; ++counter) {
        Prefs::SetInt("counter", counter);
        Prefs::SetString("payload", Payload(counter));
        if (counter % 7 == 0) Prefs::SetFloat("float" + std::to_string(counter % 50), float(counter));
        if (!Prefs::Save()) _exit(3);
        if (write(ackFd, &counter, sizeof counter) != sizeof counter) _exit(4);
    }
}

std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

// Nothing saved may be lost when the process is killed at any moment: a child saves in a loop and
// is killed at varied moments (also while it opens and recovers the store); after each kill the
// store holds at least the last save the child saw return, never more than one save beyond it, the
// two keys of each save agree and the file is sound.
TEST(KeyValueStoreKill, NoSavedValueIsLostWhenTheProcessIsKilled) {
    test::TempDir dir;
    const std::filesystem::path file = dir / "data" / "prefs.sqlite";
    std::mt19937 rng(20240307);
    int acknowledged = 0;
    int killedAfterSaves = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveLoop(dir.path(), fds[1]);
        }
        close(fds[1]);

        // Kill at once, after a few saves, or at a random moment up to 30 ms in.
        bool sawSave = false;
        int value = 0;
        int mode = round % 3;
        if (mode == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
        } else if (mode == 1) {
            int wanted = 1 + int(rng() % 40);
            for (int i = 0; i < wanted && read(fds[0], &value, sizeof value) == sizeof value; ++i) {
                acknowledged = value;
                sawSave = true;
            }
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
        while (read(fds[0], &value, sizeof value) == sizeof value) {
            acknowledged = value;
            sawSave = true;
        }
        close(fds[0]);
        killedAfterSaves += sawSave;

        if (std::filesystem::exists(file))
            ASSERT_EQ(IntegrityCheck(file), "ok");
        else
            ASSERT_EQ(acknowledged, 0);  // killed before the store was first created
        KeyValueStore store(file);
        ASSERT_FALSE(store.setAsidePath().has_value());
        const int stored = store.GetInt("counter");
        EXPECT_GE(stored, acknowledged);
        EXPECT_LE(stored, acknowledged + 1);
        if (stored > 0) {
            EXPECT_EQ(store.GetString("payload"), Payload(stored));
        }
        acknowledged = stored;
    }
    EXPECT_GT(acknowledged, 100);
    // Every third round waits for saves before the kill; the others depend on how busy the machine is.
    EXPECT_GE(killedAfterSaves, 20);
}

}  // namespace
}  // namespace sk
