/*
 * Runs the static Prefs store against a real file in a temporary folder and checks when changes
 * reach the disk and which file they go to. The fixture sets the data folder before it reopens
 * Prefs, because the path is taken from that folder on opening. Tests change values through Prefs,
 * then read them back after a reopen or through a second KeyValueStore, so that the disk is
 * compared and not only memory.
 */
#include "engine/core/Prefs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/KeyValueStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SqliteFaults.h"
#include "tests/support/TempDir.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public testing::Test {
protected:
    void SetUp() override {
        Application::SetDataDir(dir_.path());
        Prefs::Reopen();
        Prefs::ResetSaveCount();
    }
    // Runs before dir_ is destroyed, so the file is closed while its folder still exists.
    void TearDown() override { Prefs::Close(); }

    test::TempDir dir_;
};

TEST_F(PrefsTest, OpensInTheDataFolderAndWritesThrough) {
    const fs::path file = Application::persistentDataPath() / "prefs.sqlite";
    EXPECT_EQ(Prefs::path(), file);
    EXPECT_EQ(Prefs::GetInt("通关次数", -1), -1);
    Prefs::SetInt("通关次数", 2);
    Prefs::SetFloat("Volume", 0.5f);
    Prefs::SetString("PlayerName", "Player");
    EXPECT_EQ(Prefs::GetInt("通关次数"), 2);
    EXPECT_EQ(Prefs::saveCount(), 0);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(Prefs::saveCount(), 1);

    // Another reader of the file sees exactly what was saved.
    KeyValueStore onDisk(file);
    EXPECT_EQ(onDisk.GetInt("通关次数"), 2);
    EXPECT_EQ(onDisk.GetFloat("Volume"), 0.5f);
    EXPECT_EQ(onDisk.GetString("PlayerName"), "Player");

    Prefs::DeleteKey("Volume");
    EXPECT_FALSE(Prefs::HasKey("Volume"));
    Prefs::Save();
    Prefs::Reopen();
    EXPECT_FALSE(Prefs::HasKey("Volume"));
    EXPECT_EQ(Prefs::GetString("PlayerName"), "Player");
    Prefs::DeleteAll();
    Prefs::Save();
    // One save each after the sets, the DeleteKey and the DeleteAll; reopening adds none.
    EXPECT_EQ(Prefs::saveCount(), 3);
    Prefs::Reopen();
    EXPECT_EQ(Prefs::store().size(), 0u);
}

// Closing is an orderly end of the process: what is pending is written, as the platform does on quit.
TEST_F(PrefsTest, CloseKeepsPendingChanges) {
    Prefs::SetInt("A_BTEST1.0.0", 1);  // a value the game sets without saving
    Prefs::Close();
    // Close writes without counting as a save. The read below opens the store again, so its 1
    // comes from the file.
    EXPECT_EQ(Prefs::saveCount(), 0);
    EXPECT_EQ(Prefs::GetInt("A_BTEST1.0.0"), 1);
}

TEST_F(PrefsTest, GoingToTheBackgroundSavesPendingChanges) {
    Prefs::SetInt("Coin", 7);
    Application::pauseChanged.Raise(true);
    EXPECT_FALSE(Prefs::store().hasUnsavedChanges());
    EXPECT_EQ(KeyValueStore(Prefs::path()).GetInt("Coin"), 7);
}

TEST_F(PrefsTest, ReopenFollowsTheDataFolder) {
    Prefs::SetInt("Coin", 10);
    Prefs::Save();
    test::TempDir other;
    Application::SetDataDir(other.path());
    Prefs::Reopen();
    EXPECT_EQ(Prefs::path(), other / "data" / "prefs.sqlite");
    EXPECT_FALSE(Prefs::HasKey("Coin"));
    Prefs::SetInt("Coin", 20);
    Prefs::Close();

    Application::SetDataDir(dir_.path());
    EXPECT_EQ(Prefs::GetInt("Coin"), 10);  // opened again on first use
    EXPECT_EQ(KeyValueStore(other / "data" / "prefs.sqlite").GetInt("Coin"), 20);
}

TEST_F(PrefsTest, UnwritableDataFolderIsReportedOnSave) {
    test::LogCapture log;
    // A plain file at this path keeps a folder from being made there. Setting and reading still
    // work in memory, and the failure shows only in Save.
    const fs::path blocked = dir_ / "blocked";
    { std::ofstream(blocked) << "a file where the data folder should be"; }
    Application::SetDataDir(blocked);
    Prefs::Reopen();
    Prefs::SetInt("Coin", 3);
    EXPECT_EQ(Prefs::GetInt("Coin"), 3);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_GE(log.Count(LogKind::Error, {"cannot save", Prefs::path().string()}), 1);
}

// The game's store copies its log on a thread of its own, so the game's saves never sync.
TEST_F(PrefsTest, TheLogIsCopiedOffTheSavingThread) {
    // Must exist before Reopen, so that the store is opened on top of the counting layer.
    test::SqliteFaults faults;
    Prefs::Reopen();
    int syncsInSaves = 0;
    const int before = faults.syncs;
    for (int i = 1; i <= 3 * KeyValueStore::kCheckpointPages; ++i) {
        Prefs::SetInt("Coin", i);
        // The per-thread counter is sampled around Save alone, so a sync made meanwhile by the
        // copying thread is not charged to the save.
        const int atSave = faults.syncsOnThisThread;
        ASSERT_TRUE(Prefs::Save());
        syncsInSaves += faults.syncsOnThisThread - atSave;
    }
    // The copying may lag behind the last save, so the total is read only after it has caught up.
    ASSERT_TRUE(Prefs::store().WaitForCheckpoints(std::chrono::seconds(60)));
    EXPECT_EQ(syncsInSaves, 0);
    EXPECT_GT(faults.syncs - before, 0) << "the checkpointer synced";
    Prefs::Close();  // off the fault layer before it goes
}

}  // namespace
}  // namespace sk
