#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/autoplay/LevelAutoplay.h"
#include "support/GameWorld.h"
#include "support/TempDir.h"
#include "tests/play/SceneChecks.h"

namespace sk::test {

void PrintTo(const Play& p, std::ostream* os) { *os << p.level << " " << p.script; }

std::vector<ChapterTable>& ChapterTables() {
    static std::vector<ChapterTable> tables;
    return tables;
}

bool RegisterChapterTable(ChapterTable table) {
    ChapterTables().push_back(table);
    return true;
}

std::vector<Play> LaterChapterPlays() {
    std::vector<Play> plays;
    for (const ChapterTable& t : ChapterTables()) plays.insert(plays.end(), t.plays().begin(), t.plays().end());
    return plays;
}

namespace {

// What each demo level of the first chapter prints with each of its scripts, line for line.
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

// The same for the second chapter.
const std::vector<Play>& Chapter2Plays() {
    static const std::vector<Play> plays = {
        {"Level07_Snowman", "win", true, 1,
         {"level Level07_Snowman (win script)", "  speech: Snow at last! Mia builds a snowman.",
          "  choice: \"What will be its nose?\" offers Levels/Art/icon_carrot Levels/Art/icon_candle", "  picked: 0",
          "  speech: A carrot nose! The snowman looks great.", "  stage 1/2 won", "  speech: The wind turns icy cold.",
          "  choice: \"What will Mia give the snowman?\" offers Levels/Art/icon_scarf Levels/Art/icon_hairdryer",
          "  picked: 0", "  speech: A cosy scarf. The best snowman ever!", "  stage 2/2 won", "  level won"}},
        {"Level07_Snowman", "lose", false, 0,
         {"level Level07_Snowman (lose script)", "  speech: Snow at last! Mia builds a snowman.",
          "  choice: \"What will be its nose?\" offers Levels/Art/icon_carrot Levels/Art/icon_candle", "  picked: 1",
          "  speech: A candle? It melts the snowman's face!", "  stage 1/2 lost", "  level lost"}},
        {"Level08_Letter", "win", true, 0,
         {"level Level08_Letter (win script)", "  speech: Mia wrote a letter to Grandma.",
          "  speech: Where should the letter go?", "  mode begun: Letter", "  mode ended: Letter key \"sent\"",
          "  speech: Off it goes! Grandma will smile.", "  stage 1/1 won", "  level won"}},
        {"Level08_Letter", "lose", false, 0,
         {"level Level08_Letter (lose script)", "  speech: Mia wrote a letter to Grandma.",
          "  speech: Where should the letter go?", "  mode begun: Letter", "  mode ended: Letter key \"bin\"",
          "  speech: Oops! The letter is in the rubbish.", "  stage 1/1 lost", "  level lost"}},
        {"Level09_Night", "win", true, 0,
         {"level Level09_Night (win script)", "  speech: It is too dark for Tom to read.", "  speech: Find him some light!",
          "  mode begun: Dial", "  mode begun: Cat", "  mode ended: Dial key \"\"", "  speech: Light on! Tom reads his book.",
          "  stage 1/1 won", "  level won"}},
        {"Level09_Night", "lose", false, 0,
         {"level Level09_Night (lose script)", "  speech: It is too dark for Tom to read.", "  speech: Find him some light!",
          "  mode begun: Dial", "  mode begun: Cat", "  mode ended: Cat key \"\"",
          "  speech: Hiss! The grumpy cat scratches Tom.", "  stage 1/1 lost", "  level lost"}},
        {"Level10_Pumpkin", "win", true, 1,
         {"level Level10_Pumpkin (win script)", "  speech: Tom's little pumpkin looks thirsty.",
          "  choice: \"What does the pumpkin need?\" offers Levels/Art/icon_watercan Levels/Art/icon_ice", "  picked: 0",
          "  speech: Glug, glug! The pumpkin perks up.", "  stage 1/2 won", "  speech: The fair is tomorrow.",
          "  speech: Pinch the pumpkin to make it grow!", "  mode begun: Pumpkin", "  mode ended: Pumpkin key \"bigger\"",
          "  speech: The biggest pumpkin at the fair!", "  stage 2/2 won", "  level won"}},
        {"Level10_Pumpkin", "lose", false, 1,
         {"level Level10_Pumpkin (lose script)", "  speech: Tom's little pumpkin looks thirsty.",
          "  choice: \"What does the pumpkin need?\" offers Levels/Art/icon_watercan Levels/Art/icon_ice", "  picked: 0",
          "  speech: Glug, glug! The pumpkin perks up.", "  stage 1/2 won", "  speech: The fair is tomorrow.",
          "  speech: Pinch the pumpkin to make it grow!", "  mode begun: Pumpkin", "  mode ended: Pumpkin key \"smaller\"",
          "  speech: Oh no! It shrank to the size of a pea.", "  stage 2/2 lost", "  level lost"}},
    };
    return plays;
}

// The plays of each chapter of the level table, by position: the first two from the tables here,
// later ones from the tables their files register (a level's chapter is where the level table puts it).
std::vector<Play> ChapterPlays(std::size_t chapter) {
    if (chapter == 0) return Plays();
    if (chapter == 1) return Chapter2Plays();
    std::vector<Play> plays;
    LevelSetting* table = LevelSetting::Instance();
    if (!table || chapter >= table->Chapters.size() || !table->Chapters[chapter]) return plays;
    for (const Play& p : LaterChapterPlays())
        for (auto& l : table->Chapters[chapter]->Levels)
            if (l && l->SceneName() == p.level) plays.push_back(p);
    return plays;
}

// Where the props of a level wait until an outcome brings them on.
constexpr Vector3 kOffstage{-9, 0, 0};
constexpr Vector3 kUnscaled{1, 1, 1};

const std::vector<Outcome>& Outcomes() {
    using P = Property;
    static const std::vector<Outcome> outcomes = {
        {"Level01_Rain",
         // "Snug and dry": the umbrella open over Mia.
         {{"Umbrella", P::Position, {1.1f, -1.0f, 0}}, {"Umbrella", P::Scale, kUnscaled},
          {"Sunglasses", P::Position, kOffstage}, {"Rain", P::Position, kOffstage}},
         // "Sunglasses in a storm? Mia is soaked!"
         {{"Sunglasses", P::Position, {0.6f, -1.45f, 0}}, {"Rain", P::Position, {0.6f, -1.2f, 0}},
          {"Umbrella", P::Position, kOffstage}}},
        {"Level02_Kitten",
         // Down the ladder beside Tom, then fed: a rounder kitten by its fish.
         {{"Ladder", P::Position, {0.0f, -1.9f, 0}}, {"Ladder", P::Angle, {0, 0, 12}},
          {"Kitten", P::Position, {0.9f, -3.0f, 0}}, {"Kitten", P::Scale, {1.2f, 1.2f, 1}},
          {"Fish", P::Position, {0.9f, -3.35f, 0}}, {"Chili", P::Position, kOffstage}, {"Drum", P::Position, kOffstage}},
         // Down the ladder, then the chili: the kitten runs off the screen.
         {{"Kitten", P::Position, {-5.0f, -3.0f, 0}}, {"Kitten", P::Scale, kUnscaled},
          {"Chili", P::Position, {0.9f, -3.35f, 0}}, {"Fish", P::Position, kOffstage}}},
        {"Level03_Door",
         // "The door swings open": narrowed on its hinge, the key with it.
         {{"Door", P::Scale, {0.15f, 1, 1}}, {"Key", P::Position, {0.18f, -1.5f, 0}}, {"Key", P::Scale, {0.15f, 1, 1}},
          {"Splash", P::Position, kOffstage}},
         // "The key fell into the drain": small in the grate, a splash above it.
         {{"Key", P::Position, {2.2f, -3.7f, 0}}, {"Key", P::Scale, {0.2f, 0.2f, 1}},
          {"Splash", P::Position, {2.2f, -3.3f, 0}}, {"Door", P::Scale, kUnscaled}}},
        {"Level04_Garden",
         {{"Sun", P::Scale, {1.3f, 1.3f, 1}}, {"FlowersOpen", P::Position, {0.4f, -3.5f, 0}}, {"Bees", P::Position, kOffstage}},
         {{"Bees", P::Position, {0.4f, -2.6f, 0}}, {"FlowersOpen", P::Position, kOffstage}, {"Sun", P::Scale, kUnscaled}}},
        {"Level05_Taps",
         // "Cool water! The flowers stand tall."
         {{"Water", P::Position, {-1.4f, -1.3f, 0}}, {"Flowers", P::Scale, {1.25f, 1.25f, 1}},
          {"Steam", P::Position, kOffstage}, {"FlowersWilted", P::Position, kOffstage}},
         // "Hot steam! The flowers wilt away.": wilted flowers in place of the fresh ones.
         {{"Steam", P::Position, {1.4f, -1.4f, 0}}, {"Flowers", P::Position, kOffstage},
          {"FlowersWilted", P::Position, {0, -3.5f, 0}}, {"Water", P::Position, kOffstage}}},
        {"Level06_Boat",
         // "Tom sails away": Tom in the boat, both off to the right.
         {{"Tom", P::Position, {0.7f, -1.5f, 0}}, {"Boat", P::Position, {1.6f, -1.6f, 0}}},
         // "Shrank to a speck", Tom still on the shore.
         {{"Boat", P::Scale, {0.08f, 0.08f, 1}}, {"Tom", P::Position, {-2.2f, -0.9f, 0}}}},
        {"Level07_Snowman",
         // A carrot nose, then a scarf.
         {{"Nose", P::Position, {0.9f, -0.7f, 0}}, {"Scarf", P::Position, {0.6f, -1.05f, 0}}, {"Snowman", P::Scale, kUnscaled},
          {"Candle", P::Position, kOffstage}},
         // The candle melts its face: the snowman slumps.
         {{"Candle", P::Position, {-0.2f, -1.2f, 0}}, {"Snowman", P::Scale, {1.15f, 0.75f, 1}},
          {"Nose", P::Position, kOffstage}, {"Scarf", P::Position, kOffstage}}},
        {"Level08_Letter",
         // In the slot, and the mailbox's flag raised.
         {{"Letter", P::Scale, {0.15f, 0.15f, 1}}, {"Flag", P::Angle, {0, 0, 0}}},
         // Tipped into the bin, the flag still down.
         {{"Letter", P::Position, {0.0f, -2.5f, 0}}, {"Letter", P::Angle, {0, 0, 25}}, {"Letter", P::Scale, {0.7f, 0.7f, 1}},
          {"Flag", P::Angle, {0, 0, 270}}}},
        {"Level09_Night",
         // The lamp's light on, the book up to read.
         {{"LampLight", P::Position, {1.8f, -2.1f, 0}}, {"Book", P::Position, {-0.2f, -2.25f, 0}},
          {"Scratch", P::Position, kOffstage}},
         // The cat on Tom, and its scratch marks.
         {{"Cat", P::Position, {-0.9f, -1.7f, 0}}, {"Scratch", P::Position, {0.05f, -2.15f, 0}},
          {"LampLight", P::Position, kOffstage}}},
        {"Level10_Pumpkin",
         // Watered, then grown to prize size with its ribbon.
         {{"WateringCan", P::Position, {-0.9f, -1.3f, 0}}, {"WateringCan", P::Angle, {0, 0, -15}},
          {"Pumpkin", P::Scale, {2.2f, 2.2f, 1}}, {"Ribbon", P::Position, {0.9f, -3.0f, 0}}, {"Frost", P::Position, kOffstage}},
         // Watered, then shrunk to a pea.
         {{"WateringCan", P::Position, {-0.9f, -1.3f, 0}}, {"Pumpkin", P::Scale, {0.1f, 0.1f, 1}},
          {"Pumpkin", P::Position, {0.2f, -3.8f, 0}},
          {"Ribbon", P::Position, kOffstage}}},
    };
    return outcomes;
}

bool ChecksItsOwnScenes(const std::string& level) {
    for (const ChapterTable& t : ChapterTables())
        if (t.outcomes == &NoOutcomes)
            for (auto& p : t.plays())
                if (level == p.level) return true;
    return false;
}

const Outcome* OutcomeOf(const std::string& level) {
    for (auto& o : Outcomes())
        if (level == o.level) return &o;
    for (const ChapterTable& t : ChapterTables())
        for (auto& o : t.outcomes())
            if (level == o.level) return &o;
    return nullptr;
}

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
    // The scene shows what the last speech said.
    const Outcome* outcome = OutcomeOf(play.level);
    ASSERT_NE(outcome, nullptr) << play.level << " has no outcome table";
    for (const Shown& shown : play.won ? outcome->won : outcome->lost) ExpectShown(play.level, shown);
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

INSTANTIATE_TEST_SUITE_P(Chapter1, DemoLevels, ::testing::ValuesIn(Plays()), PlayName);
INSTANTIATE_TEST_SUITE_P(Chapter2, DemoLevels, ::testing::ValuesIn(Chapter2Plays()), PlayName);

TEST_F(DemoLevels, EveryLevelOfEveryChapterHasItsScriptsAndIsPlayedHere) {
    LevelSetting* table = LevelSetting::Instance();
    ASSERT_TRUE(table);
    ASSERT_GE(table->Chapters.size(), 2u);
    EXPECT_GE(table->Chapters.front()->Levels.size(), 6u);
    int flat = 0;
    for (std::size_t c = 0; c < table->Chapters.size(); ++c) {
        auto& chapter = table->Chapters[c];
        ASSERT_TRUE(chapter) << "chapter " << c;
        EXPECT_EQ(chapter->ChapterIndex, static_cast<int>(c));
        EXPECT_FALSE(chapter->Levels.empty()) << "chapter " << c;
        const auto& plays = ChapterPlays(c);
        for (auto& l : chapter->Levels) {
            ASSERT_TRUE(l);
            // The menus number levels and chapters by what the level says of itself.
            EXPECT_EQ(l->Index, flat++) << l->SceneName();
            EXPECT_EQ(l->ChapterIndex, chapter->ChapterIndex) << l->SceneName();
            EXPECT_TRUE(std::filesystem::exists(LevelAutoplay::ScriptPath(*l, "win"))) << l->SceneName();
            // Later chapters' plays come from the tables their own test files register.
            int covered = 0;
            for (auto& p : plays) covered += p.level == l->SceneName() ? 1 : 0;
            const int scripts = 1 + (std::filesystem::exists(LevelAutoplay::ScriptPath(*l, "lose")) ? 1 : 0);
            EXPECT_EQ(covered, scripts) << l->SceneName() << " is not checked here with each of its scripts";
            // A chapter file that checks its scenes itself registers no outcomes (RegisterPlaysOf).
            if (c >= 2 && ChecksItsOwnScenes(l->SceneName())) continue;
            const Outcome* outcome = OutcomeOf(l->SceneName());
            EXPECT_TRUE(outcome && !outcome->won.empty() && (scripts == 1 || !outcome->lost.empty()))
                << l->SceneName() << " has no outcome table for each of its scripts";
        }
        // No play is listed under a chapter its level is not in.
        for (auto& p : plays) {
            bool found = false;
            for (auto& l : chapter->Levels) found = found || (l && l->SceneName() == p.level);
            EXPECT_TRUE(found) << p.level << " is not a level of chapter " << c;
        }
    }
    EXPECT_EQ(static_cast<int>(table->Levels().size()), flat);
}

std::string RunAutoplay(const std::filesystem::path& data, int& exitCode) {
    const std::string command = std::string(SK_GAME_EXE) + " --headless --autoplay --language English --data-dir '" +
                                data.string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "popen failed";
    std::string out;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) out += buf.data();
    exitCode = WEXITSTATUS(pclose(pipe));
    return out;
}

// What the executable prints for one pass over the whole game through its screens, starting with
// `coins`: each level lost and replayed from the game-over window, then won and continued, and the
// menu after the last one.
// `progress` is the outfit progress: each level won for the first time adds its share (a replayed one
// adds nothing), and a completed outfit offers itself over the result, which the autoplay declines.
std::string ExpectedPass(LevelSetting& table, int& coins, int& progress, bool firstTime) {
    std::string expected;
    const auto levels = table.Levels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string name = levels[i]->SceneName();
        for (const char* script : {"lose", "win"}) {
            for (std::size_t c = 0; c < table.Chapters.size(); ++c)
                for (auto& p : ChapterPlays(c))
                    if (p.level == name && p.script == std::string(script)) expected += Joined(p.lines);
            const bool win = std::string(script) == "win";
            if (win) coins += levels[i]->Money;
            expected += std::string("game over: ") + (win ? "won" : "lost") + ", coins " + std::to_string(coins) +
                        " (saved " + std::to_string(coins) + ")\n";
            if (win && firstTime && levels[i]->AddSkinProgress > 0) {
                progress = std::min(100, progress + levels[i]->AddSkinProgress);
                if (progress == 100) expected += "tap Btn_NoThanks on SkinUnlock\n";
                if (progress == 100) progress = 0;
            }
            expected += !win ? "tap Btn_GiveUpSkip on GameOver\n"
                             : i + 1 < levels.size() ? "tap Btn_Continue on GameOver\n" : "tap Btn_Main on GameOver\n";
        }
    }
    expected += "main menu: " + std::to_string(levels.size()) + " levels passed, coins " + std::to_string(coins) + "\n";
    return expected;
}

// The executable plays the whole game through its screens; a second run on the same data folder
// starts in the menu with the progress and the coins of the first.
TEST_F(DemoLevels, TheExecutablePlaysEveryLevelThroughTheScreensAndASecondRunCarriesOn) {
    LevelSetting* table = LevelSetting::Instance();
    ASSERT_TRUE(table);
    const std::size_t plays = 2 * table->Levels().size();
    TempDir data;
    int coins = 0, progress = 0;
    int code = -1;
    std::string expected = ExpectedPass(*table, coins, progress, true);
    expected += "autoplay: " + std::to_string(plays) + " of " + std::to_string(plays) + " plays ended as their scripts say\n";
    EXPECT_EQ(RunAutoplay(data.path(), code), expected);
    EXPECT_EQ(code, 0);

    const int saved = coins;
    expected = "main menu: " + std::to_string(table->Levels().size()) + " levels passed, coins " + std::to_string(saved) +
               "\ntap Btn_Play on MainMenu\n";
    expected += ExpectedPass(*table, coins, progress, false);
    expected += "autoplay: " + std::to_string(plays) + " of " + std::to_string(plays) + " plays ended as their scripts say\n";
    EXPECT_EQ(RunAutoplay(data.path(), code), expected);
    EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace sk::test
