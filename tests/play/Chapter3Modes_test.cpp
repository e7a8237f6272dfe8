/*
 * Plays levels 14 to 19 with their win and lose scripts and checks three things: the lines
 * printed, the stage reached and where the scene's objects end up. The expected lines sit in one
 * table with a row per level and script, the expected objects in another with an entry per level
 * and a list for either ending. The parameterised test takes a row of the first table, runs it
 * through LevelAutoplay, and then finds the entry of the second by level name. A new level
 * therefore needs rows in both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/autoplay/LevelAutoplay.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "support/GameWorld.h"
#include "tests/play/SceneChecks.h"

namespace sk::test {

// What each level of the third chapter prints with each of its scripts, line for line.
const std::vector<Play>& Chapter3Plays() {
    // A row gives the level, the script, whether it wins, the zero-based stage it ends on, and the
    // lines. The orchard's win row ends on stage 1 after "stage 2/2 won", its lose row on 0, and
    // both kitchen rows on 3, since that level is lost only at its fourth stage. The lines are
    // compared exactly, including the two leading spaces and the quotes around an empty key. In
    // the orchard two modes begin together but only one ends, and which one it is decides the
    // stage. The table is built on the first call and lives until the program ends, so references
    // into it stay valid.
    static const std::vector<Play> plays = {
        {"Level14_Orchard", "win", true, 1,
         {"level Level14_Orchard (win script)", "  speech: Mia wants to bake an apple pie.",
          "  speech: Tap the tree that has apples!", "  mode begun: AppleTree", "  mode begun: PineTree",
          "  mode ended: AppleTree key \"\"", "  speech: Red apples! Mia shakes the branch.", "  stage 1/2 won",
          "  speech: Let go as each apple is over a basket!", "  mode begun: Branch",
          "  mode ended: Branch key \"a\"", "  speech: Plop, plop, plop! Three apples, three baskets.",
          "  stage 2/2 won", "  level won"}},
        {"Level14_Orchard", "lose", false, 0,
         {"level Level14_Orchard (lose script)", "  speech: Mia wants to bake an apple pie.",
          "  speech: Tap the tree that has apples!", "  mode begun: AppleTree", "  mode begun: PineTree",
          "  mode ended: PineTree key \"\"", "  speech: Ouch! Pine cones rain down on Mia.", "  stage 1/2 lost",
          "  level lost"}},
        {"Level15_Gate", "win", true, 0,
         {"level Level15_Gate (win script)", "  speech: The sheep are back, but the gate is shut.",
          "  choice: \"How will Tom open it?\" offers Levels/Art/level15_gate_icon_hands Levels/Art/level15_gate_icon_horn",
          "  picked: 0", "  speech: Hold both levers until the gate is open!", "  mode begun: Gate",
          "  mode ended: Gate key \"\"", "  speech: The gate swings wide and the sheep trot in.", "  stage 1/1 won",
          "  level won"}},
        {"Level15_Gate", "lose", false, 0,
         {"level Level15_Gate (lose script)", "  speech: The sheep are back, but the gate is shut.",
          "  choice: \"How will Tom open it?\" offers Levels/Art/level15_gate_icon_hands Levels/Art/level15_gate_icon_horn",
          "  picked: 1", "  speech: Toot! The sheep run off into the woods.", "  stage 1/1 lost", "  level lost"}},
        {"Level16_Bell", "win", true, 0,
         {"level Level16_Bell (win script)", "  speech: The fair opens when the bell rings.",
          "  speech: Let go when the arrow points at the bell!", "  mode begun: Sling",
          "  mode ended: Sling key \"\"", "  mode begun: Bell", "  mode ended: Bell key \"ring\"",
          "  speech: Ding-dong! The fair is open.", "  stage 1/1 won", "  level won"}},
        {"Level16_Bell", "lose", false, 0,
         {"level Level16_Bell (lose script)", "  speech: The fair opens when the bell rings.",
          "  speech: Let go when the arrow points at the bell!", "  mode begun: Sling",
          "  mode ended: Sling key \"\"", "  mode begun: Bell", "  mode ended: Bell key \"miss\"",
          "  speech: Splash! The ball flew into the pond.", "  stage 1/1 lost", "  level lost"}},
        {"Level17_Chest", "win", true, 0,
         {"level Level17_Chest (win script)", "  speech: Grandpa's old chest is locked.",
          "  choice: \"What should Mia do?\" offers Levels/Art/level17_chest_icon_note Levels/Art/level17_chest_icon_hammer",
          "  picked: 0", "  speech: The note says: moon, star, sun.", "  mode begun: Lock",
          "  mode ended: Lock key \"\"", "  speech: Click! Grandpa's medals shine inside.", "  stage 1/1 won",
          "  level won"}},
        {"Level17_Chest", "lose", false, 0,
         {"level Level17_Chest (lose script)", "  speech: Grandpa's old chest is locked.",
          "  choice: \"What should Mia do?\" offers Levels/Art/level17_chest_icon_note Levels/Art/level17_chest_icon_hammer",
          "  picked: 1", "  speech: Crack! The chest breaks into pieces.", "  stage 1/1 lost", "  level lost"}},
        {"Level18_Beach", "win", true, 0,
         {"level Level18_Beach (win script)", "  speech: Mia lost her ring in the sand.",
          "  speech: Move the lens and look closely!", "  mode begun: Lens", "  mode ended: Lens key \"ring\"",
          "  speech: There it is! Mia's ring sparkles again.", "  stage 1/1 won", "  level won"}},
        {"Level18_Beach", "lose", false, 0,
         {"level Level18_Beach (lose script)", "  speech: Mia lost her ring in the sand.",
          "  speech: Move the lens and look closely!", "  mode begun: Lens", "  mode ended: Lens key \"crab\"",
          "  speech: Pinch! A crab grabs Mia's finger.", "  stage 1/1 lost", "  level lost"}},
        {"Level19_Kitchen", "win", true, 3,
         {"level Level19_Kitchen (win script)", "  speech: Mum is out. Let's surprise her with a cake!",
          "  speech: First, wipe all three plates, quickly!", "  mode begun: Plates",
          "  mode ended: Plates key \"a\"", "  speech: Sparkling clean!", "  stage 1/4 won",
          "  speech: Now clear the cups off the tray.", "  mode begun: Tray", "  mode ended: Tray key \"\"",
          "  speech: The tray is clear.", "  stage 2/4 won", "  speech: Put three eggs into the bowl.",
          "  mode begun: Bowl", "  mode ended: Bowl key \"\"", "  speech: Three eggs, ready to whisk.",
          "  stage 3/4 won", "  speech: The recipe needs a big bag of flour on the scale.", "  mode begun: Scale",
          "  mode ended: Scale key \"enough\"", "  speech: Just right! The cake is a surprise.", "  stage 4/4 won",
          "  level won"}},
        {"Level19_Kitchen", "lose", false, 3,
         {"level Level19_Kitchen (lose script)", "  speech: Mum is out. Let's surprise her with a cake!",
          "  speech: First, wipe all three plates, quickly!", "  mode begun: Plates",
          "  mode ended: Plates key \"a\"", "  speech: Sparkling clean!", "  stage 1/4 won",
          "  speech: Now clear the cups off the tray.", "  mode begun: Tray", "  mode ended: Tray key \"\"",
          "  speech: The tray is clear.", "  stage 2/4 won", "  speech: Put three eggs into the bowl.",
          "  mode begun: Bowl", "  mode ended: Bowl key \"\"", "  speech: Three eggs, ready to whisk.",
          "  stage 3/4 won", "  speech: The recipe needs a big bag of flour on the scale.", "  mode begun: Scale",
          "  mode ended: Scale key \"short\"", "  speech: Not enough flour: the cake is a runny mess.",
          "  stage 4/4 lost", "  level lost"}},
    };
    return plays;
}

namespace {
// Where the scenes keep objects that are out of view. A row that expects this position checks that
// its object was not brought in, such as the splash when the bell is rung.
constexpr Vector3 kOffstage{-9, 0, 0};
}  // namespace

// The first list of an entry belongs to the won ending and the second to the lost one. The level
// name must be spelt as in the plays table, since the test finds the entry by it.
const std::vector<Outcome>& Chapter3Outcomes() {
    using P = Property;
    // A row names an object, the property to look at and its expected value; the angles put their
    // turn in z. The lists hold only what tells the endings apart, so an object left out is not
    // checked: the lost gate has no row for GateRight. The numbers can be read against each other:
    // GateLeft stands at x = -0.75 when shut and at -2.05 when open, a slide of 1.3. Things that
    // change their look are separate objects that swap places, so of Chest, ChestOpen and
    // ChestBroken one is in the scene at the end and the other two are offstage.
    static const std::vector<Outcome> outcomes = {
        {"Level14_Orchard",
         // Mia under the apple tree; then the branch's apples dropped, each into its basket.
         {{"Mia", P::Position, {-1.5f, -3.0f, 0}}, {"Cones", P::Position, kOffstage}, {"Branch", P::Position, {0, -4.4f, 0}},
          {"Apple1", P::Position, {-2.017f, -3.5f, 0}}, {"Apple2", P::Position, {0, -3.5f, 0}},
          {"Apple3", P::Position, {1.986f, -3.5f, 0}}},
         // Pine cones around Mia under the pine.
         {{"Mia", P::Position, {1.5f, -3.0f, 0}}, {"Cones", P::Position, {1.5f, -1.7f, 0}}}},
        {"Level15_Gate",
         // Both halves of the gate open, the sheep inside.
         {{"GateLeft", P::Position, {-2.05f, -1.5f, 0}}, {"GateRight", P::Position, {2.05f, -1.5f, 0}},
          {"Sheep", P::Position, {0.2f, -2.6f, 0}}},
         // The gate still shut, the sheep gone off the field.
         {{"GateLeft", P::Position, {-0.75f, -1.5f, 0}}, {"Sheep", P::Position, {4.5f, 1.8f, 0}}}},
        {"Level16_Bell",
         // The bell swung, notes and bunting out.
         {{"Bell", P::Angle, {0, 0, 20}}, {"Notes", P::Position, {0.8f, 1.6f, 0}}, {"Flags", P::Position, {0, 3.2f, 0}},
          {"Splash", P::Position, kOffstage}},
         // A splash in the pond, the bell still.
         {{"Splash", P::Position, {2.3f, -3.4f, 0}}, {"Bell", P::Angle, {0, 0, 0}}, {"Notes", P::Position, kOffstage}}},
        {"Level17_Chest",
         // The note read, the chest open on its medals.
         {{"Note", P::Position, {0, 2.4f, 0}}, {"ChestOpen", P::Position, {0, -2.7f, 0}}, {"Chest", P::Position, kOffstage},
          {"ChestBroken", P::Position, kOffstage}},
         // Splinters where the chest stood.
         {{"ChestBroken", P::Position, {0, -3.0f, 0}}, {"Chest", P::Position, kOffstage}, {"ChestOpen", P::Position, kOffstage}}},
        {"Level18_Beach",
         // The ring out of the sand on Mia's hand, the crab left hidden in it.
         {{"RingFound", P::Position, {-2.5f, -0.3f, 0}}, {"Crab", P::Position, {-1.5f, -1.6f, 0}},
          {"CrabOut", P::Position, kOffstage}, {"Pinch", P::Position, kOffstage}},
         // The crab out on Mia's hand with its pinch, the ring still lost in the sand.
         {{"CrabOut", P::Position, {-2.3f, -0.9f, 0}}, {"Pinch", P::Position, {-2.4f, -0.2f, 0}},
          {"Ring", P::Position, {1.5f, -1.2f, 0}}, {"RingFound", P::Position, kOffstage}}},
        {"Level19_Kitchen",
         // Clean plates, the sponge put away, the cake on the counter.
         {{"CleanPlate1", P::Position, {-1.6f, -0.2f, 0}}, {"CleanPlate2", P::Position, {0, -0.2f, 0}},
          {"CleanPlate3", P::Position, {1.6f, -0.2f, 0}}, {"Sponge", P::Position, {2.9f, 1.0f, 0}},
          {"Cake", P::Position, {0, -2.4f, 0}}, {"Mess", P::Position, kOffstage}},
         // The same, but a runny mess where the cake should be.
         {{"Mess", P::Position, {1.9f, -3.0f, 0}}, {"Cake", P::Position, kOffstage}}},
    };
    return outcomes;
}

namespace {

// WithParamInterface supplies GetParam, so the twelve rows of the plays table become twelve tests,
// each with a fixture of its own.
class Chapter3Modes : public DemoLevelWorld, public ::testing::WithParamInterface<Play> {};

TEST_P(Chapter3Modes, PlaysThroughItsSceneAsItsScriptSays) {
    const Play& play = GetParam();
    auto level = LevelNamed(play.level);
    // Ends the test here, with the name in the message, before a missing level can reach the
    // autoplay.
    ASSERT_TRUE(level) << play.level << " is not in the level table";
    std::vector<std::string> lines;
    // The callback gathers the printed lines in order. It holds lines by reference, which works
    // because the vector outlives the call.
    auto result = LevelAutoplay::Play(level, play.script, [&lines](const std::string& l) { lines.push_back(l); });
    EXPECT_TRUE(result.error.empty()) << result.error;
    // Checked apart from won, because a run that stopped without any ending could otherwise pass
    // for a lost one.
    EXPECT_TRUE(result.decided);
    EXPECT_EQ(result.won, play.won);
    // Compares the ending with what the script itself expects, while the check above compares it
    // with the table. The two can disagree when only one of them has been edited.
    EXPECT_TRUE(result.asExpected());
    // Joined into one text, so a missing, extra or misplaced line fails the test and the message
    // shows both transcripts whole.
    EXPECT_EQ(Joined(lines), Joined(play.lines));

    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    // NowIndex counts from zero while the printed stages count from one: after "stage 4/4 lost" it
    // is 3.
    EXPECT_EQ(manager->NowIndex(), play.stageAtEnd);
    const Outcome* outcome = nullptr;
    // Keeps a pointer into the static table, which stays valid after the loop. Building a
    // std::string makes the match go by text, not by address.
    for (auto& o : Chapter3Outcomes())
        if (play.level == std::string(o.level)) outcome = &o;
    ASSERT_NE(outcome, nullptr) << play.level << " has no outcome table";
    // The table's won picks the list, so a lose row is held against the second one even if the run
    // itself ended otherwise.
    for (const Shown& shown : play.won ? outcome->won : outcome->lost) ExpectShown(play.level, shown);
    // A play can end as expected and still have logged an error on the way, so the log is checked
    // as well.
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

// Turns a row into a test name, such as Level14_Orchard_win. The names must be unique and may hold
// only letters, digits and underscores, so a second row with the same level and script would
// clash.
const auto PlayName = [](const auto& info) { return std::string(info.param.level) + "_" + info.param.script; };
// The call is made for its effect while the program's globals are initialised; the bool only gives
// it a place to run and is not read afterwards. It hands over the addresses of the two functions,
// so the tables need not exist yet at that point.
[[maybe_unused]] const bool registered = RegisterChapterTable({&Chapter3Plays, &Chapter3Outcomes});

// The suite's prefix comes first in the full name, as in
// Chapter3/Chapter3Modes.PlaysThroughItsSceneAsItsScriptSays/Level14_Orchard_win, which is what a
// test filter has to match.
INSTANTIATE_TEST_SUITE_P(Chapter3, Chapter3Modes, ::testing::ValuesIn(Chapter3Plays()), PlayName);

}  // namespace
}  // namespace sk::test
