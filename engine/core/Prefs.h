#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace sk {

class KeyValueStore;

// The process-wide preference store the game calls statically: one KeyValueStore at
// persistentDataPath() / "prefs.sqlite", opened on first use. Main thread only.
class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Commits every change since the last save in one transaction; false when the file could not be
    // written (the error is in the log and the changes wait for the next save). Inside a batch it
    // only asks for the save the batch makes at its end.
    static bool Save();

    // While one lives, saves wait for its end and are made there in one transaction: changes that
    // must never be found apart after a crash (a won level and what it pays) are written through by
    // their own setters inside one batch. Batches nest. Main thread only, never across frames.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Saves what is still pending and closes the file, as the platform does when the process quits;
    // the next call opens the store again, in the data folder of that moment.
    static void Close();
    // Close, then open at once (tests; a change of data folder).
    static void Reopen();

    static std::filesystem::path path();
    static KeyValueStore& store();

    // Calls of Save since the start or the last reset, for tests of write-through callers.
    static int saveCount();
    static void ResetSaveCount();
};

}  // namespace sk
