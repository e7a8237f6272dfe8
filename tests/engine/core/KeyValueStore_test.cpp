#include "engine/core/KeyValueStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <thread>

#include "tests/support/LogCapture.h"
#include "tests/support/SqliteFaults.h"
#include "tests/support/TempDir.h"

namespace sk {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::SqliteFaults;
using test::TempDir;

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A second, independent connection to the file, as another program would open it.
struct RawDb {
    explicit RawDb(const fs::path& p) { EXPECT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK); }
    ~RawDb() { sqlite3_close(db); }
    int Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
    std::string Scalar(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string out = "<none>";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW &&
            sqlite3_column_text(stmt, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return out;
    }
    sqlite3* db = nullptr;
};

// What reaches stderr while it lives, with the log's console output switched off as the game does.
class PlayerTerminal {
public:
    PlayerTerminal() : wasOn_(Log::OutputEnabled()) {
        Log::SetOutputEnabled(false);
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = dup(2);
        dup2(fileno(file_), 2);
    }
    ~PlayerTerminal() {
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        std::fclose(file_);
        Log::SetOutputEnabled(wasOn_);
    }
    std::vector<std::string> Lines() const {
        std::fflush(stderr);
        std::vector<std::string> lines;
        std::string text(static_cast<std::size_t>(lseek(fileno(file_), 0, SEEK_END)), '\0');
        if (pread(fileno(file_), text.data(), text.size(), 0) < 0) return lines;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            lines.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        return lines;
    }

private:
    bool wasOn_;
    FILE* file_ = nullptr;
    int saved_ = -1;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// The three files of a store as a process killed at this moment leaves them.
void CopyAsKilled(const fs::path& from, const fs::path& to) {
    for (const char* suffix : {"", "-wal", "-shm"})
        if (fs::exists(from.string() + suffix))
            fs::copy_file(from.string() + suffix, to.string() + suffix, fs::copy_options::overwrite_existing);
}

TEST(KeyValueStore, TypedValuesReadBackAndSurviveReopen) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    const std::string big(1 << 20, 'x');
    const std::string withNul("a\0b", 3);
    const std::string json = R"({"List_Data":[{"Key":4,"IsClear":true}],"List_BonusLevel":["k\"ey"]})";
    auto fill = [&](KeyValueStore& s) {
        s.SetInt("Coin", 120);
        s.SetInt("通关次数", 3);
        s.SetInt("Min", std::numeric_limits<int>::min());
        s.SetInt("Max", std::numeric_limits<int>::max());
        s.SetFloat("Volume", 0.1f);
        s.SetFloat("Tiny", -2.5e-38f);
        s.SetFloat("Inf", std::numeric_limits<float>::infinity());
        s.SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
        s.SetString("PlayerName", "玩家");
        s.SetString("Empty", "");
        s.SetString("LevelData", json);
        s.SetString("Big", big);
        s.SetString("Nul", withNul);
        s.SetString("", "empty key");
    };
    auto check = [&](const KeyValueStore& s) {
        EXPECT_EQ(s.size(), 14u);
        EXPECT_EQ(s.GetInt("Coin"), 120);
        EXPECT_EQ(s.GetInt("通关次数"), 3);
        EXPECT_EQ(s.GetInt("Min"), std::numeric_limits<int>::min());
        EXPECT_EQ(s.GetInt("Max"), std::numeric_limits<int>::max());
        EXPECT_EQ(s.GetFloat("Volume"), 0.1f);
        EXPECT_EQ(s.GetFloat("Tiny"), -2.5e-38f);
        EXPECT_EQ(s.GetFloat("Inf"), std::numeric_limits<float>::infinity());
        EXPECT_TRUE(std::isnan(s.GetFloat("NaN", 1.0f)));
        EXPECT_EQ(s.GetString("PlayerName"), "玩家");
        EXPECT_TRUE(s.HasKey("Empty"));
        EXPECT_EQ(s.GetString("Empty", "default"), "");
        EXPECT_EQ(s.GetString("LevelData"), json);
        EXPECT_EQ(s.GetString("Big"), big);
        EXPECT_EQ(s.GetString("Nul"), withNul);
        EXPECT_EQ(s.GetString(""), "empty key");
    };
    {
        KeyValueStore s(file);
        EXPECT_TRUE(s.isWritable());
        fill(s);
        check(s);  // visible before any save
        EXPECT_TRUE(s.hasUnsavedChanges());
        EXPECT_TRUE(s.Save());
        EXPECT_FALSE(s.hasUnsavedChanges());
    }
    KeyValueStore reopened(file);
    check(reopened);
    EXPECT_EQ(RawDb(file).Scalar("SELECT kind || ':' || value FROM prefs WHERE key = '通关次数'"), "int:3");
}

// A read answers the stored value only for the type it was stored with, as the phone's store does.
TEST(KeyValueStore, ReadOfAnotherTypeAnswersTheDefault) {
    struct Case {
        const char* name;
        std::function<void(KeyValueStore&)> store;
        int asInt;
        float asFloat;
        std::string asString;
        bool present;
    } cases[] = {
        {"int", [](KeyValueStore& s) { s.SetInt("k", 7); }, 7, -1.5f, "def", true},
        {"float", [](KeyValueStore& s) { s.SetFloat("k", 2.5f); }, -1, 2.5f, "def", true},
        {"string", [](KeyValueStore& s) { s.SetString("k", "5"); }, -1, -1.5f, "5", true},
        {"absent", [](KeyValueStore&) {}, -1, -1.5f, "def", false},
        {"deleted", [](KeyValueStore& s) { s.SetInt("k", 7); s.DeleteKey("k"); }, -1, -1.5f, "def", false},
        {"int replaced by a string",
         [](KeyValueStore& s) { s.SetInt("k", 7); s.SetString("k", "x"); }, -1, -1.5f, "x", true},
        {"string replaced by a float",
         [](KeyValueStore& s) { s.SetString("k", "x"); s.SetFloat("k", 0.0f); }, -1, 0.0f, "def", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto expect = [&](const KeyValueStore& s) {
            EXPECT_EQ(s.HasKey("k"), c.present);
            EXPECT_EQ(s.GetInt("k", -1), c.asInt);
            EXPECT_EQ(s.GetFloat("k", -1.5f), c.asFloat);
            EXPECT_EQ(s.GetString("k", "def"), c.asString);
        };
        {
            KeyValueStore s(dir / "prefs.sqlite");
            c.store(s);
            expect(s);
            ASSERT_TRUE(s.Save());
        }
        expect(KeyValueStore(dir / "prefs.sqlite"));
    }
}

TEST(KeyValueStore, OnlySavedChangesReachTheFile) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    {
        KeyValueStore s(file);
        s.SetInt("a", 1);
        s.SetInt("b", 2);
        s.SetInt("c", 3);
        ASSERT_TRUE(s.Save());
        s.DeleteKey("a");
        s.SetInt("b", 20);
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_EQ(s.GetInt("b"), 20);
    }  // closed without saving: as if the process had died
    {
        KeyValueStore s(file);
        EXPECT_EQ(s.GetInt("a"), 1);
        EXPECT_EQ(s.GetInt("b"), 2);
        s.DeleteKey("a");
        s.DeleteKey("never-there");
        ASSERT_TRUE(s.Save());
    }
    {
        KeyValueStore s(file);
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_EQ(s.GetInt("c"), 3);
        s.DeleteAll();
        EXPECT_EQ(s.size(), 0u);
        EXPECT_FALSE(s.HasKey("c"));
        s.SetString("d", "after the wipe");
        ASSERT_TRUE(s.Save());
    }
    KeyValueStore s(file);
    EXPECT_EQ(s.size(), 1u);
    EXPECT_EQ(s.GetString("d"), "after the wipe");
    EXPECT_EQ(RawDb(file).Scalar("SELECT count(*) FROM prefs"), "1");
}

// A save that cannot commit writes nothing at all, keeps its changes, and the next one writes them.
TEST(KeyValueStore, FailedSaveIsAllOrNothingAndRetried) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    KeyValueStore s(file);
    s.SetInt("x", 1);
    ASSERT_TRUE(s.Save());

    RawDb other(file);
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // another program holds the write lock
    s.SetInt("x", 2);
    s.SetString("y", "new");
    s.DeleteAll();
    s.SetInt("x", 3);
    s.SetInt("z", 4);
    {
        LogCapture log;
        EXPECT_FALSE(s.Save());
        EXPECT_EQ(log.Count(LogKind::Error, {"cannot save", file.string()}), 1);
    }
    EXPECT_TRUE(s.hasUnsavedChanges());
    EXPECT_EQ(RawDb(file).Scalar("SELECT group_concat(key || '=' || value) FROM prefs"), "x=1");
    ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);

    EXPECT_TRUE(s.Save());
    EXPECT_EQ(RawDb(file).Scalar("SELECT group_concat(key || '=' || value) FROM (SELECT * FROM prefs ORDER BY key)"),
              "x=3,z=4");
}

// The file is plain SQLite so that a developer tool (or the native stand-in) can write entries; what
// it writes wrongly is skipped with a warning, never trusted.
TEST(KeyValueStore, EntriesWrittenByAnotherProgram) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    { KeyValueStore created(file); }
    {
        RawDb tool(file);
        ASSERT_EQ(tool.Exec("INSERT INTO prefs VALUES('rmtcfg_inited', 'int', 1), ('rmtcfg_confversion', 'string', "
                            "'1072'), ('speed', 'float', 3), ('huge', 'int', 8589934592), ('wrong', 'int', 'abc'), "
                            "('odd', 'bool', 1)"),
                  SQLITE_OK);
    }
    LogCapture log;
    KeyValueStore s(file);
    EXPECT_EQ(s.GetInt("rmtcfg_inited"), 1);
    EXPECT_EQ(s.GetString("rmtcfg_confversion"), "1072");
    EXPECT_EQ(s.GetFloat("speed"), 3.0f);
    for (const char* key : {"huge", "wrong", "odd"}) {
        EXPECT_FALSE(s.HasKey(key)) << key;
        EXPECT_EQ(log.Count(LogKind::Warning, {file.string(), key}), 1) << key;
    }
}

// Damaged files of every kind: reported with the path, kept aside as they were found, and the
// store starts empty and works on a new file.
TEST(KeyValueStore, DamagedFileIsReportedKeptAsideAndReplaced) {
    // A real store big enough to span many pages, closed cleanly so that everything is in the main file.
    auto realStore = [](const fs::path& p) {
        KeyValueStore s(p);
        for (int i = 0; i < 300; ++i) s.SetString("key" + std::to_string(i), std::string(200, char('a' + i % 26)));
        EXPECT_TRUE(s.Save());
    };
    std::mt19937 rng(7);
    auto garbage = [&](std::size_t n) {
        std::string bytes(n, '\0');
        for (char& c : bytes) c = static_cast<char>(rng());
        return bytes;
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"garbage bytes", [&](const fs::path& p) { WriteBytes(p, garbage(8192)); }},
        {"a text file", [](const fs::path& p) { WriteBytes(p, "Coin=120\nLevelIndex=4\n"); }},
        {"a truncated database",
         [&](const fs::path& p) {
             realStore(p);
             fs::resize_file(p, fs::file_size(p) / 2);
         }},
        {"only the start of the header",
         [&](const fs::path& p) {
             realStore(p);
             fs::resize_file(p, 60);
         }},
        {"damaged pages",
         [&](const fs::path& p) {
             realStore(p);
             std::string bytes = ReadBytes(p);
             ASSERT_GT(bytes.size(), 4u * 4096);
             for (std::size_t i = 2 * 4096; i < 4 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
             WriteBytes(p, bytes);
         }},
        {"another program's database",
         [](const fs::path& p) {
             RawDb other(p);
             other.Exec("CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', x'00')");
         }},
        {"garbage with a log left next to it",
         [&](const fs::path& p) {
             // A genuine log, copied while its store was open, must not be replayed into the new file.
             // It holds only the changed page, not the first one, so the main file's header is read.
             TempDir other;
             realStore(other / "prefs.sqlite");
             KeyValueStore live(other / "prefs.sqlite");
             live.SetInt("Coin", 999);
             ASSERT_TRUE(live.Save());
             fs::copy_file(other / "prefs.sqlite-wal", p.string() + "-wal");
             WriteBytes(p, garbage(4096));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "prefs.sqlite";
        c.make(file);
        const std::string original = ReadBytes(file);
        const bool hadLog = fs::exists(file.string() + "-wal");
        const std::string originalLog = hadLog ? ReadBytes(file.string() + "-wal") : "";

        LogCapture log;
        {
            KeyValueStore s(file);
            ASSERT_TRUE(s.setAsidePath().has_value());
            const fs::path aside = *s.setAsidePath();
            EXPECT_EQ(aside.parent_path(), dir.path());
            EXPECT_EQ(aside.filename().string().rfind("prefs.sqlite.corrupt-", 0), 0u) << aside;
            EXPECT_EQ(log.Count(LogKind::Error, {"damaged", file.string(), aside.string()}), 1);
            EXPECT_EQ(ReadBytes(aside), original);
            if (hadLog) {
                EXPECT_EQ(ReadBytes(aside.string() + "-wal"), originalLog);
            }

            EXPECT_TRUE(s.isWritable());
            EXPECT_EQ(s.size(), 0u);
            EXPECT_EQ(s.GetInt("Coin", 5), 5);
            s.SetInt("Coin", 1);
            EXPECT_TRUE(s.Save());
        }
        KeyValueStore again(file);
        EXPECT_FALSE(again.setAsidePath().has_value());
        EXPECT_EQ(again.size(), 1u);
        EXPECT_EQ(again.GetInt("Coin"), 1);
        EXPECT_EQ(log.Count(LogKind::Error), 1);
    }
}

// A second damaged file never replaces one kept aside before, even within the same second.
TEST(KeyValueStore, EveryDamagedFileIsKept) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    std::vector<fs::path> kept;
    for (const char* content : {"first damaged file", "second damaged file", "third damaged file"}) {
        WriteBytes(file, content);
        KeyValueStore s(file);
        ASSERT_TRUE(s.setAsidePath().has_value());
        kept.push_back(*s.setAsidePath());
    }
    EXPECT_EQ(ReadBytes(kept[0]), "first damaged file");
    EXPECT_EQ(ReadBytes(kept[1]), "second damaged file");
    EXPECT_EQ(ReadBytes(kept[2]), "third damaged file");
}

// Damage that appears under an open store shows when it saves: the file is kept aside and
// everything the store holds goes into a new one.
TEST(KeyValueStore, DamageFoundWhileSavingKeepsEveryValue) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    KeyValueStore s(file);
    for (int i = 0; i < 300; ++i) s.SetString("key" + std::to_string(i), std::string(200, 'v'));
    ASSERT_TRUE(s.Save());
    {
        // Another writer moves everything into the main file, so the store's cached pages are stale
        // and the next save reads the damaged ones.
        RawDb other(file);
        ASSERT_EQ(other.Exec("INSERT INTO prefs VALUES('other', 'int', 1)"), SQLITE_OK);
        ASSERT_EQ(other.Scalar("PRAGMA wal_checkpoint(TRUNCATE)"), "0");
    }
    std::string bytes = ReadBytes(file);
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5A);
    WriteBytes(file, bytes);

    LogCapture log;
    s.SetInt("Coin", 42);
    EXPECT_TRUE(s.Save());
    ASSERT_TRUE(s.setAsidePath().has_value());
    EXPECT_EQ(ReadBytes(*s.setAsidePath()), bytes);
    EXPECT_EQ(log.Count(LogKind::Error, {"damaged", file.string()}), 1);

    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.size(), 301u);
    EXPECT_EQ(reopened.GetInt("Coin"), 42);
    EXPECT_EQ(reopened.GetString("key299"), std::string(200, 'v'));
}

// Files that cannot be opened are not damaged: they are reported and left alone, the values live in
// memory and every save reports its failure.
TEST(KeyValueStore, StoreThatCannotBeWritten) {
    struct Case {
        const char* name;
        std::function<fs::path(const TempDir&)> make;  // answers the store's path
        bool needsPermissions;                       // root writes where permissions forbid it
    } cases[] = {
        {"folder is a file",
         [](const TempDir& d) {
             WriteBytes(d / "data", "not a folder");
             return d / "data" / "prefs.sqlite";
         },
         false},
        {"store is a folder",
         [](const TempDir& d) {
             fs::create_directory(d / "prefs.sqlite");
             return d / "prefs.sqlite";
         },
         false},
        {"read-only folder",
         [](const TempDir& d) {
             fs::create_directory(d / "ro");
             fs::permissions(d / "ro", fs::perms::owner_read | fs::perms::owner_exec);
             return d / "ro" / "prefs.sqlite";
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsPermissions && geteuid() == 0) continue;
        TempDir dir;
        const fs::path file = c.make(dir);
        LogCapture log;
        KeyValueStore s(file);
        EXPECT_FALSE(s.isWritable());
        EXPECT_EQ(log.Count(LogKind::Error, {"cannot open", file.string()}), 1);
        s.SetInt("Coin", 5);
        EXPECT_EQ(s.GetInt("Coin"), 5);
        EXPECT_FALSE(s.Save());
        EXPECT_FALSE(s.Save());
        EXPECT_EQ(log.Count(LogKind::Error, {"cannot save", file.string()}), 2);
        EXPECT_TRUE(s.hasUnsavedChanges());
        EXPECT_FALSE(s.setAsidePath().has_value());
    }
}

// Once the folder becomes usable the waiting changes are written, over what the file already held.
TEST(KeyValueStore, SaveWritesOnceTheFileCanBeOpened) {
    TempDir dir;
    const fs::path folder = dir / "data";
    WriteBytes(folder, "in the way");
    LogCapture log;
    KeyValueStore s(folder / "prefs.sqlite");
    s.SetInt("Coin", 5);
    EXPECT_FALSE(s.Save());

    fs::remove(folder);
    fs::create_directory(folder);
    {
        KeyValueStore earlier(folder / "prefs.sqlite");
        earlier.SetInt("Coin", 1);
        earlier.SetInt("LevelIndex", 9);
        ASSERT_TRUE(earlier.Save());
    }
    EXPECT_TRUE(s.Save());
    EXPECT_TRUE(s.isWritable());
    EXPECT_EQ(s.GetInt("Coin"), 5);
    EXPECT_EQ(s.GetInt("LevelIndex"), 9);
    KeyValueStore reopened(folder / "prefs.sqlite");
    EXPECT_EQ(reopened.GetInt("Coin"), 5);
    EXPECT_EQ(reopened.GetInt("LevelIndex"), 9);
}

// Saves asked for inside a batch are one commit at the end of the outermost batch; no moment sees
// part of them on disk.
TEST(KeyValueStore, SavesInsideABatchAreOneCommit) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    SqliteFaults faults;
    KeyValueStore s(file);
    s.SetInt("LevelIndex", 3);
    s.SetInt("Coin", 100);
    ASSERT_TRUE(s.Save());
    std::vector<std::string> onDisk;
    bool copying = false;
    faults.afterCommit = [&] {
        if (copying) return;
        copying = true;
        TempDir copy;
        CopyAsKilled(file, copy / "prefs.sqlite");
        KeyValueStore seen(copy / "prefs.sqlite");
        onDisk.push_back(std::to_string(seen.GetInt("LevelIndex")) + "/" + std::to_string(seen.GetInt("Coin")));
        copying = false;
    };
    s.BeginBatch();
    s.SetInt("LevelIndex", 4);
    EXPECT_TRUE(s.Save());
    s.BeginBatch();
    s.SetInt("Coin", 140);
    EXPECT_TRUE(s.Save());
    EXPECT_TRUE(s.EndBatch());
    EXPECT_TRUE(s.hasUnsavedChanges());
    EXPECT_EQ(s.ReadSavedInt("Coin"), 100);
    EXPECT_TRUE(s.EndBatch());
    EXPECT_FALSE(s.hasUnsavedChanges());
    EXPECT_EQ(onDisk, (std::vector<std::string>{"4/140"}));
    EXPECT_EQ(s.ReadSavedInt("Coin"), 140);

    // A batch in which nothing asked for a save writes nothing.
    s.BeginBatch();
    s.SetInt("Coin", 1);
    EXPECT_TRUE(s.EndBatch());
    EXPECT_EQ(onDisk.size(), 1u);
    EXPECT_TRUE(s.hasUnsavedChanges());
}

// The player's terminal learns of each kind of failure once, with the file and the cause, although
// the game switches the log's output off; each failed save is still in the log.
TEST(KeyValueStore, EachKindOfFailureReachesStderrOnceWithFileAndCause) {
    struct Case {
        const char* name;
        std::function<fs::path(const TempDir&)> make;  // answers the store's path
        bool diskFull;
        const char* cause;
    } cases[] = {
        {"full disk", [](const TempDir& d) { return d / "prefs.sqlite"; }, true, "no space left on the disk"},
        {"store is a folder",
         [](const TempDir& d) {
             fs::create_directory(d / "prefs.sqlite");
             return d / "prefs.sqlite";
         },
         false, "is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = c.make(dir);
        SqliteFaults faults;
        LogCapture log;
        std::vector<std::string> terminal;
        {
            KeyValueStore s(file);
            s.SetInt("Coin", 5);
            ASSERT_EQ(s.Save(), c.diskFull);  // the full disk comes after the store was made
            PlayerTerminal stderrLines;
            faults.SetDiskFull(c.diskFull);
            s.SetInt("Coin", 6);
            EXPECT_FALSE(s.Save());
            s.SetInt("Coin", 7);
            EXPECT_FALSE(s.Save());
            terminal = stderrLines.Lines();
            faults.SetDiskFull(false);
            if (c.diskFull) {
                EXPECT_TRUE(s.Save()) << "the changes waited for the next save";
                EXPECT_EQ(s.ReadSavedInt("Coin"), 7);
            }
        }
        if (c.diskFull) {
            ASSERT_EQ(terminal.size(), 1u) << Joined(terminal);
        } else {
            EXPECT_TRUE(terminal.empty()) << "the open already told it: " << Joined(terminal);
        }
        EXPECT_GE(log.Count(LogKind::Error, {"cannot save", file.string(), c.cause}), 2) << log.Dump();
        for (const auto& line : terminal) {
            EXPECT_NE(line.find(file.string()), std::string::npos) << line;
            EXPECT_NE(line.find(c.cause), std::string::npos) << line;
        }
    }
    // A folder where the store should be is told at once, when the store opens.
    TempDir dir;
    fs::create_directory(dir / "prefs.sqlite");
    PlayerTerminal stderrLines;
    KeyValueStore s(dir / "prefs.sqlite");
    s.SetInt("Coin", 1);
    EXPECT_FALSE(s.Save());
    EXPECT_FALSE(s.Save());
    const auto lines = stderrLines.Lines();
    ASSERT_EQ(lines.size(), 1u) << Joined(lines);
    EXPECT_NE(lines[0].find((dir / "prefs.sqlite").string() + ": it is a folder"), std::string::npos) << lines[0];
}

// Runs `body` in a child process that has no right to write where only root may (as nobody when
// the tests run as root, who writes anywhere); answers what the child wrote to its two outputs.
struct ChildOutput {
    int status = -1;
    std::string out, err;
};
ChildOutput AsUnprivileged(const std::function<std::string()>& body) {
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
    pid_t child = fork();
    if (child == 0) {
        dup2(errPipe[1], 2);
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        Log::SetOutputEnabled(false);
        std::string result = body();
        std::fflush(stderr);
        if (write(outPipe[1], result.data(), result.size()) != static_cast<ssize_t>(result.size())) _exit(91);
        _exit(0);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    ChildOutput o;
    waitpid(child, &o.status, 0);
    auto drain = [](int fd) {
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
        close(fd);
        return text;
    };
    o.out = drain(outPipe[0]);
    o.err = drain(errPipe[0]);
    return o;
}

// A good store in a data folder that cannot be written: everything it holds is read, the game plays
// on in memory, and the player is told once that progress cannot be saved.
TEST(KeyValueStore, ReadOnlyDataFolderIsReadAndSaysOnceThatProgressCannotBeSaved) {
    struct Case {
        const char* name;
        bool leftByAKill;  // the log and its index are still there, holding the last saves
    } cases[] = {{"closed cleanly", false}, {"left by a killed game", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
        const fs::path folder = dir / "data";
        const fs::path file = folder / "prefs.sqlite";
        fs::create_directory(folder);
        {
            KeyValueStore s(file);
            s.SetInt("Coin", 120);
            s.SetInt("LevelIndex", 4);
            ASSERT_TRUE(s.Save());
            if (c.leftByAKill) {
                s.SetInt("Coin", 150);
                ASSERT_TRUE(s.Save());
                CopyAsKilled(file, dir / "killed");
            }
        }
        if (c.leftByAKill) {
            fs::remove(file);
            CopyAsKilled(dir / "killed", file);
        }
        for (const char* suffix : {"", "-wal", "-shm"})
            if (fs::exists(file.string() + suffix))
                fs::permissions(file.string() + suffix, fs::perms::owner_read | fs::perms::owner_write |
                                                            fs::perms::group_read | fs::perms::others_read);
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

        ChildOutput child = AsUnprivileged([&] {
            KeyValueStore s(file);
            std::string seen = fmt::format("coins {} level {} writable {} read-only {}", s.GetInt("Coin"),
                                           s.GetInt("LevelIndex"), s.isWritable(), s.isReadOnly());
            s.SetInt("Coin", s.GetInt("Coin") + 20);
            seen += fmt::format(", plays on with {}", s.GetInt("Coin"));
            seen += fmt::format(", saves {} {}", s.Save(), s.Save());
            seen += fmt::format(", saved {}", s.ReadSavedInt("Coin").value_or(-1));
            return seen;
        });
        fs::permissions(folder, fs::perms::owner_all);
        ASSERT_EQ(child.status, 0) << child.err;
        const int coins = c.leftByAKill ? 150 : 120;
        EXPECT_EQ(child.out, fmt::format("coins {} level 4 writable false read-only true, plays on with {}, saves false "
                                         "false, saved {}",
                                         coins, coins + 20, coins));
        EXPECT_EQ(std::count(child.err.begin(), child.err.end(), '\n'), 1) << child.err;
        EXPECT_NE(child.err.find(file.string()), std::string::npos) << child.err;
        EXPECT_NE(child.err.find("the data folder is read-only"), std::string::npos) << child.err;
        EXPECT_NE(child.err.find("progress cannot be saved"), std::string::npos) << child.err;
        EXPECT_EQ(KeyValueStore(file).GetInt("Coin"), coins) << "the file was left as it was";
    }
}

// A damaged write-ahead log is found before SQLite would replay it up to the damage and drop the
// rest: it is kept aside with a copy of the file, reported, and the store goes on with what the file
// holds. What a killed process leaves (a log cut short after its last commit) is no damage.
TEST(KeyValueStore, DamagedLogIsKeptAsideAndTheFileIsRecovered) {
    // A store whose file holds 100 coins and level 3, and whose log holds later saves (160, level 6),
    // as a kill leaves it.
    auto killedStore = [](const fs::path& at) {
        TempDir live;
        const fs::path file = live / "prefs.sqlite";
        KeyValueStore s(file);
        s.SetInt("Coin", 100);
        s.SetInt("LevelIndex", 3);
        s.SetString("LevelData", std::string(5000, 'd'));
        EXPECT_TRUE(s.Save());
        EXPECT_EQ(RawDb(file).Scalar("PRAGMA wal_checkpoint(TRUNCATE)"), "0");
        for (int level = 4; level <= 6; ++level) {
            s.SetInt("LevelIndex", level);
            s.SetInt("Coin", 100 + 20 * (level - 3));
            s.SetString("LevelData", std::string(5000, char('a' + level)));
            EXPECT_TRUE(s.Save());
        }
        CopyAsKilled(file, at);
    };
    const std::size_t frame = 24 + 4096;
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;  // the log's bytes
        bool damaged;
    } cases[] = {
        {"a sound log", [](std::string&) {}, false},
        {"a log cut short inside a save after the last one", [&](std::string& b) { b += std::string(frame / 2, 'x'); },
         false},
        {"garbage", [](std::string& b) { b.assign(b.size(), '\x5A'); }, true},
        {"zero bytes", [](std::string& b) { b.clear(); }, true},
        {"the header only", [](std::string& b) { b.resize(32); }, true},
        {"truncated", [&](std::string& b) { b.resize(32 + frame * 3 / 2); }, true},
        {"a damaged page", [&](std::string& b) { b[32 + frame + 100] ^= 0x40; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "prefs.sqlite";
        const fs::path log = file.string() + "-wal";
        killedStore(file);
        std::string bytes = ReadBytes(log);
        ASSERT_GT(bytes.size(), 32 + 3 * frame);
        c.damage(bytes);
        WriteBytes(log, bytes);
        const std::string mainFile = ReadBytes(file);

        LogCapture logged;
        {
            KeyValueStore s(file);
            EXPECT_TRUE(s.isWritable());
            EXPECT_EQ(s.setAsidePath().has_value(), c.damaged);
            EXPECT_EQ(s.GetInt("Coin"), c.damaged ? 100 : 160);
            EXPECT_EQ(s.GetInt("LevelIndex"), c.damaged ? 3 : 6);
            EXPECT_EQ(logged.Count(LogKind::Error), c.damaged ? 1 : 0) << logged.Dump();
            if (c.damaged) {
                const fs::path aside = *s.setAsidePath();
                EXPECT_EQ(aside.parent_path(), dir.path());
                EXPECT_EQ(aside.filename().string().rfind("prefs.sqlite.corrupt-", 0), 0u) << aside;
                EXPECT_EQ(logged.Count(LogKind::Error, {"damaged", log.string(), aside.string()}), 1) << logged.Dump();
                EXPECT_EQ(ReadBytes(aside.string() + "-wal"), bytes);
                EXPECT_EQ(ReadBytes(aside), mainFile);
                EXPECT_TRUE(fs::exists(aside.string() + "-shm"));
            }
            s.SetInt("Coin", 1000);
            EXPECT_TRUE(s.Save());
        }
        KeyValueStore again(file);
        EXPECT_FALSE(again.setAsidePath().has_value());
        EXPECT_EQ(again.GetInt("Coin"), 1000);
        EXPECT_EQ(logged.Count(LogKind::Error), c.damaged ? 1 : 0) << logged.Dump();
    }
}

TEST(KeyValueStore, ZeroByteStoreIsToldOnceAndStartsNew) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    WriteBytes(file, "");
    LogCapture log;
    {
        KeyValueStore s(file);
        EXPECT_TRUE(s.isWritable());
        EXPECT_EQ(s.size(), 0u);
        EXPECT_EQ(log.Count(LogKind::Error, {file.string(), "empty"}), 1) << log.Dump();
        s.SetInt("Coin", 3);
        EXPECT_TRUE(s.Save());
    }
    KeyValueStore again(file);
    EXPECT_EQ(again.GetInt("Coin"), 3);
    EXPECT_EQ(log.Count(LogKind::Error), 1) << log.Dump();
}

constexpr std::uintmax_t kFrame = 24 + 4096;  // a page in the log

// How many times the log beside `file` has been started over: its header counts them.
std::uint32_t LogRestarts(const fs::path& file) {
    unsigned char header[16] = {};
    std::ifstream in(file.string() + "-wal", std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
    return std::uint32_t(header[12]) << 24 | std::uint32_t(header[13]) << 16 | std::uint32_t(header[14]) << 8 | header[15];
}

// What the store's own file holds without its log.
int InFileAlone(const fs::path& file, const char* key) {
    TempDir copy;
    fs::copy_file(file, copy / "prefs.sqlite");
    return KeyValueStore(copy / "prefs.sqlite").GetInt(key);
}

// A checkpoint syncs the log and the file, and the restarted log's header is synced too: all of it
// happens on the checkpointer's thread, while the saves go on, and never in a save. Each burst goes
// past the point where the checkpointer is woken; once it is done the log starts over, so it never
// grows beyond a burst.
TEST(KeyValueStore, SavesNeverSyncWhileTheCheckpointerCopiesTheLog) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    SqliteFaults faults;
    KeyValueStore s(file);
    const int burst = KeyValueStore::kCheckpointPages * 3 / 2;
    int syncsInSaves = 0, saved = 0;
    std::uintmax_t longestLog = 0;
    const std::uint32_t restartsBefore = LogRestarts(file);
    for (int round = 0; round < 12; ++round) {
        for (int i = 0; i < burst; ++i) {
            s.SetInt("Coin", ++saved);
            const int before = faults.syncsOnThisThread;
            ASSERT_TRUE(s.Save());
            syncsInSaves += faults.syncsOnThisThread - before;
            longestLog = std::max(longestLog, fs::file_size(file.string() + "-wal"));
        }
        ASSERT_TRUE(s.WaitForCheckpoints(std::chrono::seconds(60)));
    }
    EXPECT_EQ(syncsInSaves, 0);
    EXPECT_GT(faults.syncs, 0) << "the checkpointer synced";
    EXPECT_GE(LogRestarts(file) - restartsBefore, 12u);
    EXPECT_LE(longestLog, 32 + kFrame * (burst + 2));
    EXPECT_EQ(InFileAlone(file, "Coin"), saved);
    EXPECT_EQ(s.ReadSavedInt("Coin"), saved);
}

// Saves without a pause: the log is still copied into the file and started over while they go on.
TEST(KeyValueStore, TheLogIsStartedOverUnderASteadyStreamOfSaves) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    KeyValueStore s(file);
    const std::uint32_t restartsBefore = LogRestarts(file);
    int saved = 0, savedBeforeTheLastRestart = 0;
    for (std::uint32_t restarts = 0; restarts < 3 && saved < 2'000'000;) {
        s.SetInt("Coin", ++saved);
        s.SetString("Record", std::string(100 + saved % 900, char('a' + saved % 26)));
        ASSERT_TRUE(s.Save());
        if (const std::uint32_t now = LogRestarts(file) - restartsBefore; now != restarts) {
            restarts = now;
            if (restarts == 2) savedBeforeTheLastRestart = saved;
        }
    }
    EXPECT_GE(LogRestarts(file) - restartsBefore, 3u) << saved << " saves";
    ASSERT_TRUE(s.WaitForCheckpoints(std::chrono::seconds(60)));
    EXPECT_GE(InFileAlone(file, "Coin"), savedBeforeTheLastRestart);
    EXPECT_EQ(RawDb(file).Scalar("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(KeyValueStore(file).GetInt("Coin"), saved);
}

// Closing the store while the checkpointer is in the middle of a sync waits for it and loses
// nothing; the file opens sound with every save.
TEST(KeyValueStore, ClosingDuringACheckpointLosesNothing) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    SqliteFaults faults;
    std::atomic<bool> syncing = false;
    faults.beforeSyncElsewhere = [&] {
        syncing = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
    const int keys = KeyValueStore::kCheckpointPages * 2;
    {
        KeyValueStore s(file);
        for (int i = 0; i < keys; ++i) {
            s.SetString(fmt::format("level{}", i), std::string(300, char('a' + i % 26)));
            ASSERT_TRUE(s.Save());
        }
        for (int wait = 0; !syncing && wait < 60'000; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(syncing) << "the checkpointer never started";
    }
    faults.beforeSyncElsewhere = nullptr;
    EXPECT_EQ(RawDb(file).Scalar("PRAGMA integrity_check"), "ok");
    KeyValueStore reopened(file);
    EXPECT_FALSE(reopened.setAsidePath().has_value());
    ASSERT_EQ(reopened.size(), std::size_t(keys));
    for (int i = 0; i < keys; ++i)
        EXPECT_EQ(reopened.GetString(fmt::format("level{}", i)), std::string(300, char('a' + i % 26))) << i;
}

}  // namespace
}  // namespace sk
