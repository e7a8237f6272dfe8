#include "engine/core/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace sk {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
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

}  // namespace
}  // namespace sk
