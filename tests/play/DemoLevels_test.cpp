#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelAutoplay.h"
#include "support/GameWorld.h"
#include "support/TempDir.h"

namespace sk::test {
namespace {

struct Play {
    const char* level;
    const char* script;
    bool won;
    int stageAtEnd;  // the level manager's NowIndex when the level was decided
    std::vector<std::string> lines;
};

void PrintTo(const Play& p, std::ostream* os) { *os << p.level << " " << p.script; }

// What each demo level prints with each of its scripts, line for line.
const std::vector<Play>& Plays() {
    static const std::vector<Play> plays = {
        {"Level01_Rain", "win", true, 0,
         {"level Level01_Rain (win script)", "  speech: Grey clouds roll over the hill.",
          "  speech: Mia walks to Grandma's house.",
          "  choice: \"What should Mia take?\" offers Levels/Art/icon_umbrella Levels/Art/icon_sunglasses",
          "  picked: 0", "  speech: Snug and dry, Mia hums all the way.", "  stage 1/1 won", "  level won"}},
        {"Level01_Rain", "lose", false, 0,
         {"level Level01_Rain (lose script)", "  speech: Grey clouds roll over the hill.",
          "  speech: Mia walks to Grandma's house.",
          "  choice: \"What should Mia take?\" offers Levels/Art/icon_umbrella Levels/Art/icon_sunglasses",
          "  picked: 1", "  speech: Sunglasses in a storm? Mia is soaked!", "  stage 1/1 lost", "  level lost"}},
        {"Level02_Kitten", "win", true, 1,
         {"level Level02_Kitten (win script)", "  speech: A kitten is stuck up in the old oak.",
          "  choice: \"How does Tom help it down?\" offers Levels/Art/icon_ladder Levels/Art/icon_drum", "  picked: 0",
          "  speech: Step by step, the kitten comes down.", "  stage 1/2 won", "  speech: The kitten is hungry now.",
          "  choice: \"What will Tom give it?\" offers Levels/Art/icon_fish Levels/Art/icon_chili", "  picked: 0",
          "  speech: Purr... a full and happy kitten.", "  stage 2/2 won", "  level won"}},
        {"Level02_Kitten", "lose", false, 1,
         {"level Level02_Kitten (lose script)", "  speech: A kitten is stuck up in the old oak.",
          "  choice: \"How does Tom help it down?\" offers Levels/Art/icon_ladder Levels/Art/icon_drum", "  picked: 0",
          "  speech: Step by step, the kitten comes down.", "  stage 1/2 won", "  speech: The kitten is hungry now.",
          "  choice: \"What will Tom give it?\" offers Levels/Art/icon_fish Levels/Art/icon_chili", "  picked: 1",
          "  speech: Too hot! The kitten runs away.", "  stage 2/2 lost", "  level lost"}},
        {"Level03_Door", "win", true, 0,
         {"level Level03_Door (win script)", "  speech: Tom is locked out of his house.", "  speech: Where does the key go?",
          "  mode begun: Key", "  mode ended: Key key \"open\"", "  speech: Click! The door swings open.",
          "  stage 1/1 won", "  level won"}},
        {"Level03_Door", "lose", false, 0,
         {"level Level03_Door (lose script)", "  speech: Tom is locked out of his house.", "  speech: Where does the key go?",
          "  mode begun: Key", "  mode ended: Key key \"lost\"", "  speech: Plop... the key fell into the drain.",
          "  stage 1/1 lost", "  level lost"}},
        {"Level04_Garden", "win", true, 0,
         {"level Level04_Garden (win script)", "  speech: The flowers wait for the sun.",
          "  speech: Move something out of the way!", "  mode begun: Cloud", "  mode begun: Beehive",
          "  mode ended: Cloud key \"\"", "  speech: Sunshine! The flowers open up.", "  stage 1/1 won", "  level won"}},
        {"Level04_Garden", "lose", false, 0,
         {"level Level04_Garden (lose script)", "  speech: The flowers wait for the sun.",
          "  speech: Move something out of the way!", "  mode begun: Cloud", "  mode begun: Beehive",
          "  mode ended: Beehive key \"\"", "  speech: Buzz! The bees are angry.", "  stage 1/1 lost", "  level lost"}},
        {"Level05_Taps", "win", true, 0,
         {"level Level05_Taps (win script)", "  speech: The flowers droop in the heat.",
          "  speech: Turn a tap to give them water!", "  mode begun: BlueTap", "  mode begun: RedTap",
          "  mode ended: BlueTap key \"\"", "  speech: Cool water! The flowers stand tall.", "  stage 1/1 won",
          "  level won"}},
        {"Level05_Taps", "lose", false, 0,
         {"level Level05_Taps (lose script)", "  speech: The flowers droop in the heat.",
          "  speech: Turn a tap to give them water!", "  mode begun: BlueTap", "  mode begun: RedTap",
          "  mode ended: RedTap key \"\"", "  speech: Hot steam! The flowers wilt away.", "  stage 1/1 lost",
          "  level lost"}},
        {"Level06_Boat", "win", true, 0,
         {"level Level06_Boat (win script)", "  speech: Tom wants to sail across the pond.",
          "  speech: But the boat is only a toy. Pinch it!", "  mode begun: Boat", "  mode ended: Boat key \"bigger\"",
          "  speech: Now it fits! Tom sails away.", "  stage 1/1 won", "  level won"}},
        {"Level06_Boat", "lose", false, 0,
         {"level Level06_Boat (lose script)", "  speech: Tom wants to sail across the pond.",
          "  speech: But the boat is only a toy. Pinch it!", "  mode begun: Boat", "  mode ended: Boat key \"smaller\"",
          "  speech: Oops, the boat shrank to a speck.", "  stage 1/1 lost", "  level lost"}},
    };
    return plays;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
}

class DemoLevels : public GameWorld, public ::testing::WithParamInterface<Play> {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        UseGameAssets();
        LevelSetting::ResetForTests();
        GameManager::ResetForTests();
    }
    void TearDown() override {
        LevelSetting::ResetForTests();
        GameManager::ResetForTests();
        GameWorld::TearDown();
    }
    std::shared_ptr<LevelConfig> LevelNamed(const std::string& name) {
        LevelSetting* table = LevelSetting::Instance();
        if (!table) return nullptr;
        for (auto& l : table->Levels())
            if (l && l->SceneName() == name) return l;
        return nullptr;
    }
};

TEST_P(DemoLevels, PlaysThroughItsSceneAsItsScriptSays) {
    const Play& play = GetParam();
    auto level = LevelNamed(play.level);
    ASSERT_TRUE(level) << play.level << " is not in the level table";
    std::vector<std::string> lines;
    auto result = LevelAutoplay::Play(level, play.script, [&lines](const std::string& l) { lines.push_back(l); });
    EXPECT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(result.decided);
    EXPECT_EQ(result.won, play.won);
    EXPECT_TRUE(result.asExpected());
    EXPECT_EQ(Joined(lines), Joined(play.lines));

    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(GameManager::CurrentLevel, level);
    EXPECT_EQ(manager->NowIndex(), play.stageAtEnd);
    // Every stage up to the last one played sits on its game-over node; later ones never started.
    for (int i = 0; i < manager->TotalIndex(); ++i) {
        auto& tree = manager->Trees[static_cast<std::size_t>(i)];
        ASSERT_TRUE(tree);
        if (i <= play.stageAtEnd) {
            ASSERT_NE(tree->currentNode(), nullptr) << "stage " << i;
            EXPECT_EQ(tree->currentNode()->typeName(), "GameOver") << "stage " << i;
        } else {
            EXPECT_FALSE(tree->isRunning()) << "stage " << i;
        }
    }
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

INSTANTIATE_TEST_SUITE_P(Chapter1, DemoLevels, ::testing::ValuesIn(Plays()), [](const auto& info) {
    return std::string(info.param.level) + "_" + info.param.script;
});

TEST_F(DemoLevels, EveryLevelOfTheFirstChapterHasItsScriptsAndIsPlayedHere) {
    LevelSetting* table = LevelSetting::Instance();
    ASSERT_TRUE(table);
    ASSERT_FALSE(table->Chapters.empty());
    const auto& levels = table->Chapters.front()->Levels;
    EXPECT_GE(levels.size(), 6u);
    for (auto& l : levels) {
        ASSERT_TRUE(l);
        EXPECT_TRUE(std::filesystem::exists(LevelAutoplay::ScriptPath(*l, "win"))) << l->SceneName();
        int covered = 0;
        for (auto& p : Plays()) covered += p.level == l->SceneName() ? 1 : 0;
        const int scripts = 1 + (std::filesystem::exists(LevelAutoplay::ScriptPath(*l, "lose")) ? 1 : 0);
        EXPECT_EQ(covered, scripts) << l->SceneName() << " is not checked here with each of its scripts";
    }
}

// The executable plays the same chapter and prints the same lines.
TEST(DemoLevelsExecutable, AutoplayPrintsEveryLevelAndSucceeds) {
    TempDir data;
    const std::string command = std::string(SK_GAME_EXE) + " --headless --autoplay --language English --data-dir '" +
                                data.path().string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) out += buf.data();
    const int status = pclose(pipe);
    std::string expected;
    for (auto& p : Plays()) expected += Joined(p.lines);
    expected += "autoplay: " + std::to_string(Plays().size()) + " of " + std::to_string(Plays().size()) +
                " plays ended as their scripts say\n";
    EXPECT_EQ(out, expected);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace sk::test
