/*
 * Plays four levels by their win and lose scripts, then checks the printed lines and where chosen
 * objects ended up, with a tolerance for each object because physics moves some of them. The
 * parameterised test takes one row of a table for each run. A second test goes the other way, from
 * the level table and the script files on disk back to the rows, so a level numbered 20 to 23 that
 * is added, dropped or left without a script makes it fail.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/autoplay/LevelAutoplay.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "tests/play/DemoLevelTables.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

// Where an object of the level's scene is once the level is decided, give or take `near` (bodies
// come to rest where physics puts them).
struct Shown {
    const char* object;
    // Holds x and y alone; the test drops z before it measures, so an object's depth can change
    // without touching the table.
    Vector2 position;
    // The radius of a circle around the position, not a margin for each axis. The ball on the
    // bridge is expected at y = -1.0 + 0.15 + 0.025 + 0.3 = -0.525 within 0.05: at (0.03, -0.5) it
    // is about 0.039 away and passes.
    float near;
};

struct LinesPlay {
    const char* level;
    const char* script;
    bool won;
    // The transcript from the "level" header to the verdict. Where two modes run side by side both
    // print a beginning, but just the one that decided the stage prints an end: in Level22_Bell
    // that is Sling for the win and Throw for the loss.
    std::vector<std::string> lines;
    std::vector<Shown> shown;
};

// Must share a namespace with LinesPlay, or GoogleTest will not pick it up for its failure
// messages.
void PrintTo(const LinesPlay& p, std::ostream* os) { *os << p.level << " " << p.script; }

constexpr Vector2 kOffstage{-9, 0};

// Hands out one shared list by reference; the test cases, the registration and the coverage test
// below all read the same rows.
const std::vector<LinesPlay>& Plays() {
    static const std::vector<LinesPlay> plays = {
        {"Level20_Plugs", "win", true,
         {"level Level20_Plugs (win script)", "  speech: Tom's lamp and radio need power.",
          "  speech: Draw a line from each plug to a socket!", "  mode begun: Board", "  mode ended: Board key \"1#2\"",
          "  speech: Light and music! Tom is happy.", "  stage 1/1 won", "  level won"},
         {{"LampGlow", {-1.3f, 1.2f}, 0.01f}, {"Notes", {2.9f, 2.3f}, 0.01f}, {"Sparks", kOffstage, 0.01f}}},
        {"Level20_Plugs", "lose", false,
         {"level Level20_Plugs (lose script)", "  speech: Tom's lamp and radio need power.",
          "  speech: Draw a line from each plug to a socket!", "  mode begun: Board", "  mode ended: Board key \"2#1\"",
          "  speech: Wrong sockets! Sparks fly.", "  stage 1/1 lost", "  level lost"},
         {{"Sparks", {2.2f, -0.5f}, 0.01f}, {"LampGlow", kOffstage, 0.01f}}},
        {"Level21_Bridge", "win", true,
         {"level Level21_Bridge (win script)", "  speech: The red ball wants to cross the river.",
          "  speech: Draw a bridge over the gap!", "  mode begun: Drawing", "  mode begun: Ball",
          "  mode ended: Drawing key \"\"", "  speech: The bridge holds the ball up. Safe!", "  stage 1/1 won",
          "  level won"},
         // Resting on the drawn bridge (0.15 above the cliffs, 0.04 thick after settling) over the gap.
         {{"Ball", {0.0f, -1.0f + 0.15f + 0.025f + 0.3f}, 0.05f}, {"Splash", kOffstage, 0.01f}}},
        {"Level21_Bridge", "lose", false,
         {"level Level21_Bridge (lose script)", "  speech: The red ball wants to cross the river.",
          "  speech: Draw a bridge over the gap!", "  mode begun: Drawing", "  mode begun: Ball",
          "  mode ended: Ball key \"\"", "  speech: Splash! The ball fell into the river.", "  stage 1/1 lost",
          "  level lost"},
         // On the river bed (its top at -3.8).
         {{"Ball", {0.6f, -3.5f}, 0.3f}, {"Splash", {0.6f, -3.5f}, 0.01f}}},
        {"Level22_Bell", "win", true,
         {"level Level22_Bell (win script)", "  speech: The old bell has not rung for years.",
          "  speech: Pull the sling back, or throw the stone!", "  mode begun: Sling", "  mode begun: Throw",
          "  mode ended: Sling key \"\"", "  speech: Ding, dong! The bell rings again.", "  stage 1/1 won", "  level won"},
         // The bell stops the stone's flight: it drops on the far bank, well short of the wall at the
         // screen's edge it would have flown to past the bell.
         {{"Ding", {1.9f, 3.2f}, 0.01f}, {"Ripple", kOffstage, 0.01f}, {"Stone", {1.4f, -3.78f}, 0.6f}}},
        {"Level22_Bell", "lose", false,
         {"level Level22_Bell (lose script)", "  speech: The old bell has not rung for years.",
          "  speech: Pull the sling back, or throw the stone!", "  mode begun: Sling", "  mode begun: Throw",
          "  mode ended: Throw key \"\"", "  speech: Plop. The stone fell short, into the pond.", "  stage 1/1 lost",
          "  level lost"},
         // Thrown by hand it lands in the pond, on the pond's floor.
         {{"Ripple", {-0.6f, -3.5f}, 0.01f}, {"Ding", kOffstage, 0.01f}, {"Stone", {-0.5f, -4.18f}, 0.6f}}},
        {"Level23_Kite", "win", true,
         {"level Level23_Kite (win script)", "  speech: A windy day! Mia has a new kite.",
          "  speech: Swing the kite up into the wind!", "  mode begun: Kite", "  mode ended: Kite key \"fly\"",
          "  speech: Up, up it goes! The kite dances.", "  stage 1/1 won", "  level won"},
         {{"Kite", {1.6f, 2.5f}, 0.01f}, {"Leaves", kOffstage, 0.01f}}},
        {"Level23_Kite", "lose", false,
         {"level Level23_Kite (lose script)", "  speech: A windy day! Mia has a new kite.",
          "  speech: Swing the kite up into the wind!", "  mode begun: Kite", "  mode ended: Kite key \"tree\"",
          "  speech: Snag! The kite is stuck in the tree.", "  stage 1/1 lost", "  level lost"},
         {{"Kite", {-2.0f, 1.6f}, 0.1f}, {"Leaves", {-1.6f, 0.7f}, 0.01f}}},
    };
    return plays;
}

// The run of the whole game through its screens prints these too.
[[maybe_unused]] const bool registered = RegisterPlaysOf(Plays());

// Serves both TEST_P and TEST_F below. GetParam() works in the TEST_P cases alone; the TEST_F test
// has no parameter and goes through Plays() itself.
class Chapter4Lines : public DemoLevelWorld, public ::testing::WithParamInterface<LinesPlay> {};

TEST_P(Chapter4Lines, PlaysThroughItsSceneAsItsScriptSays) {
    const LinesPlay& play = GetParam();
    auto level = LevelNamed(play.level);
    ASSERT_TRUE(level) << play.level << " is not in the level table";
    std::vector<std::string> lines;
    auto result = LevelAutoplay::Play(level, play.script, [&lines](const std::string& l) { lines.push_back(l); });
    EXPECT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(result.decided);
    // The outcome is checked from two sides: against the row's own flag, and by asExpected(),
    // which takes nothing from the row.
    EXPECT_EQ(result.won, play.won);
    EXPECT_TRUE(result.asExpected());
    EXPECT_EQ(Joined(lines), Joined(play.lines));
    for (const Shown& s : play.shown) {
        SceneObject* o = FindInScene(play.level, s.object);
        // Ends the case at the first missing object, before its transform is read; the rows after
        // it are then not checked.
        ASSERT_NE(o, nullptr) << s.object;
        const Vector3 p = o->transform()->position();
        EXPECT_LT(Vector2::Distance({p.x, p.y}, s.position), s.near) << s.object << " is at " << p.x << ", " << p.y;
    }
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

// The names have to be unique, so a level cannot appear twice with the same script. The coverage
// test below leans on this when it simply counts rows.
INSTANTIATE_TEST_SUITE_P(Chapter4, Chapter4Lines, ::testing::ValuesIn(Plays()),
                         [](const auto& info) { return std::string(info.param.level) + "_" + info.param.script; });

// The number in a level's name (Level21_Bridge -> 21), or -1.
int LevelNumber(const std::string& name) {
    // rfind with position 0 matches at the start of the name or not at all. The length test keeps
    // the reads of name[5] and name[6] inside the string: "Level7" has six characters and gives
    // -1.
    if (name.rfind("Level", 0) != 0 || name.size() < 7) return -1;
    // Both characters must be digits, so "Level7_X" gives -1 because of its underscore. The casts
    // are needed because isdigit is undefined for a negative char.
    return std::isdigit(static_cast<unsigned char>(name[5])) && std::isdigit(static_cast<unsigned char>(name[6]))
               ? (name[5] - '0') * 10 + (name[6] - '0')
               : -1;
}

TEST_F(Chapter4Lines, EveryLevelOfTheLinesIsPlayedHereWithEachOfItsScripts) {
    LevelSetting* table = LevelSetting::Instance();
    ASSERT_TRUE(table);
    int levels = 0;
    for (auto& l : table->Levels()) {
        ASSERT_TRUE(l);
        const int number = LevelNumber(l->SceneName());
        // Names that LevelNumber cannot read come back as -1 and are skipped here along with the
        // other chapters' levels.
        if (number < 20 || number > 23) continue;
        ++levels;
        int covered = 0;
        // Counts the rows for this level: 2 when it has one for the win and one for the loss.
        for (auto& p : Plays()) covered += p.level == l->SceneName() ? 1 : 0;
        const int scripts = (std::filesystem::exists(LevelAutoplay::ScriptPath(*l, "win")) ? 1 : 0) +
                            (std::filesystem::exists(LevelAutoplay::ScriptPath(*l, "lose")) ? 1 : 0);
        // Checked apart from the row count, so the message tells which side is short. With the
        // lose script gone from disk, scripts is 1 and both expectations fail, as covered is still
        // 2.
        EXPECT_EQ(scripts, 2) << l->SceneName() << " lacks a win or a lose script";
        EXPECT_EQ(covered, scripts) << l->SceneName() << " is not played here with each of its scripts";
    }
    // Without this an empty table, or names that no longer match, would let the loop pass having
    // checked nothing.
    EXPECT_EQ(levels, 4);
}

}  // namespace
}  // namespace sk::test
