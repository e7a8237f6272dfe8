/*
 * Stores the progress of a player two levels in, runs the game with its autoplay, and compares
 * what it prints with lines worked out from the level table. The expectations follow the table and
 * the scripts on disk, so a new level needs no change here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "game/data/GameData.h"
#include "game/data/LevelSetting.h"
#include "game/autoplay/LevelAutoplay.h"
#include "support/GameWorld.h"
#include "support/RunGame.h"

namespace sk::test {
namespace {

// The level table is reset on both sides of a test, so that neither an earlier test's table nor
// this one's carries over.
class AutoplaySavedProgress : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        UseGameAssets();
        LevelSetting::ResetForTests();
    }
    void TearDown() override {
        LevelSetting::ResetForTests();
        GameWorld::TearDown();
    }
};

std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& start) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(start, 0) == 0) lines.push_back(line);
    return lines;
}

// A returning player who has passed two levels: Play carries on at the third, and the autoplay
// plays from there to the end of the game.
TEST_F(AutoplaySavedProgress, TheAutoplayCarriesOnAtTheLevelTheGameLoads) {
    LevelSetting* table = LevelSetting::Instance();
    ASSERT_TRUE(table);
    const auto levels = table->Levels();
    // With two levels passed, four in the table leave at least two to play.
    ASSERT_GE(levels.size(), 4u);
    Prefs::SetInt("_FirstPlay_", 1);
    Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 2);
    Prefs::Save();
    // The saved values must be written out and the store closed before the game opens the same
    // data folder.
    Prefs::Close();

    RunResult r = RunGame("--headless --autoplay --language English --data-dir " + data_.path().string());
    EXPECT_EQ(r.code, 0) << r.out;

    std::vector<std::string> expected;
    int coins = 0;
    // A level with a lose script is played twice, losing first, but its money counts once. Two
    // remaining levels, one of them with a lose script, give three expected lines.
    for (std::size_t i = 2; i < levels.size(); ++i) {
        coins += levels[i]->Money;
        const std::string name = levels[i]->SceneName();
        if (std::filesystem::exists(LevelAutoplay::ScriptPath(*levels[i], "lose")))
            expected.push_back("level " + name + " (lose script)");
        expected.push_back("level " + name + " (win script)");
    }
    EXPECT_EQ(LinesStartingWith(r.out, "level "), expected) << r.out;
    const std::vector<std::string> menus = {
        "main menu: 2 levels passed, coins 0",
        "main menu: " + std::to_string(levels.size()) + " levels passed, coins " + std::to_string(coins)};
    // The menu is expected exactly twice: on launch with nothing earned yet, and after the last
    // level with the full sum.
    EXPECT_EQ(LinesStartingWith(r.out, "main menu: "), menus) << r.out;
    const std::string plays = std::to_string(expected.size());
    EXPECT_NE(r.out.find("autoplay: " + plays + " of " + plays + " plays ended as their scripts say"), std::string::npos)
        << r.out;
}

}  // namespace
}  // namespace sk::test
