/*
 * Plays three levels in their own scenes, each by a winning and a losing script, and compares the
 * result with a table. One row drives one run: it names the level and script, a callback gathers
 * the printed lines, and afterwards the scene is searched for the props that the outcome should
 * have moved. The rows sit in a single list that feeds both the test cases here and the shared
 * registration, so editing a row changes both. The scene checks read positions the play left
 * behind, so they have to come after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/autoplay/LevelAutoplay.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/levels/GModeEraseBase.h"
#include "support/GameWorld.h"
#include "tests/play/DemoLevelTables.h"

namespace sk::test {
namespace {

// A level's script, what it prints line for line, and what the scene shows at the end: objects and
// where they stand (the props of the other outcome still off stage), and whether the cover is gone.
struct Placed {
    // Looked up by this name after the play, even when the prop is expected off stage: one that
    // was removed instead of left waiting fails the test.
    const char* object;
    // Compared on all three axes, so a prop at the right x and y but with a z off by 0.02 does not
    // match.
    Vector3 position;
};
struct DrawPlay {
    const char* level;
    const char* script;
    bool won;
    std::vector<std::string> lines;
    std::vector<Placed> shown;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// DrawPlay. A failing case then reads "Level25_Kite lose" instead of a dump of bytes.
void PrintTo(const DrawPlay& p, std::ostream* os) { *os << p.level << " " << p.script; }

constexpr Vector3 kOffstage{-9, 0, 0};

const std::vector<DrawPlay>& Plays() {
    // The first call comes while namespace-scope objects are still being initialised. A
    // function-local static is built on that call, so the list exists whatever the order of
    // initialisation.
    static const std::vector<DrawPlay> plays = {
        {"Level24_FoggyWindow", "win", true,
         {"level Level24_FoggyWindow (win script)", "  speech: The window is all fogged up.",
          "  speech: Wipe it to see the garden!", "  mode begun: Fog", "  mode ended: Fog key \"\"",
          "  choice: \"The sun is out! What does Mia take?\" offers Levels/Art/icon_sunglasses Levels/Art/icon_umbrella",
          "  picked: 0", "  speech: Sunglasses on, off to play!", "  stage 1/1 won", "  level won"},
         {{"Sunglasses", {1.6f, -1.85f, 0}}, {"Umbrella", kOffstage}}},
        {"Level24_FoggyWindow", "lose", false,
         {"level Level24_FoggyWindow (lose script)", "  speech: The window is all fogged up.",
          "  speech: Wipe it to see the garden!", "  mode begun: Fog", "  mode ended: Fog key \"\"",
          "  choice: \"The sun is out! What does Mia take?\" offers Levels/Art/icon_sunglasses Levels/Art/icon_umbrella",
          "  picked: 1", "  speech: An umbrella in the sunshine? Silly Mia!", "  stage 1/1 lost", "  level lost"},
         {{"Umbrella", {2.1f, -1.4f, 0}}, {"Sunglasses", kOffstage}}},
        {"Level25_Kite", "win", true,
         {"level Level25_Kite (win script)", "  speech: Whoosh! The wind took Bo's kite.",
          "  speech: Draw him a new kite: a diamond!", "  mode begun: DrawCanvas", "  mode ended: DrawCanvas key \"\"",
          "  speech: A real kite! Up it goes!", "  stage 1/1 won", "  level won"},
         {{"Kite", {2.0f, -0.1f, 0}}}},
        {"Level25_Kite", "lose", false,
         {"level Level25_Kite (lose script)", "  speech: Whoosh! The wind took Bo's kite.",
          "  speech: Draw him a new kite: a diamond!", "  mode begun: DrawCanvas",
          "  mode ended: DrawCanvas key \"nokite\"", "  speech: Only scribbles... and the wind is gone.",
          "  stage 1/1 lost", "  level lost"},
         {{"Kite", kOffstage}}},
        {"Level26_CookieJar", "win", true,
         {"level Level26_CookieJar (win script)", "  speech: Grandma's cookie jar has a frosty lid.",
          "  speech: Turn the lid and let the ball rub it clear!", "  mode begun: Lid", "  mode ended: Lid key \"\"",
          "  choice: \"Cookies! Who gets the first one?\" offers Levels/Art/level26_icon_grandma Levels/Art/level26_icon_dog",
          "  picked: 0", "  speech: Grandma smiles: thank you, dear!", "  stage 1/1 won", "  level won"},
         {{"Grandma", {-1.6f, -2.6f, 0}}, {"Cookies", {-1.6f, -3.5f, 0}}, {"Dog", kOffstage}}},
        {"Level26_CookieJar", "lose", false,
         {"level Level26_CookieJar (lose script)", "  speech: Grandma's cookie jar has a frosty lid.",
          "  speech: Turn the lid and let the ball rub it clear!", "  mode begun: Lid", "  mode ended: Lid key \"\"",
          "  choice: \"Cookies! Who gets the first one?\" offers Levels/Art/level26_icon_grandma Levels/Art/level26_icon_dog",
          "  picked: 1", "  speech: Oh no! Cookies are bad for dogs.", "  stage 1/1 lost", "  level lost"},
         {{"Dog", {-1.6f, -3.0f, 0}}, {"Cookies", {-1.6f, -3.8f, 0}}, {"Grandma", kOffstage}}},
    };
    return plays;
}

// Each play, for the checks of the whole level table and of the whole game's run.
[[maybe_unused]] const bool registered = RegisterPlaysOf(Plays());

class Chapter4Draw : public DemoLevelWorld, public ::testing::WithParamInterface<DrawPlay> {};

TEST_P(Chapter4Draw, PlaysThroughItsSceneAsItsScriptSays) {
    const DrawPlay& play = GetParam();
    auto level = LevelNamed(play.level);
    // An assertion, because nothing below makes sense without a level to play.
    ASSERT_TRUE(level) << play.level << " is not in the level table";
    std::vector<std::string> lines;
    auto result = LevelAutoplay::Play(level, play.script, [&lines](const std::string& l) { lines.push_back(l); });
    // These are expectations, not assertions, so a play that broke off still reaches the
    // comparison of lines, which shows how far it got.
    EXPECT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(result.decided);
    EXPECT_EQ(result.won, play.won);
    EXPECT_EQ(Joined(lines), Joined(play.lines));
    for (const Placed& p : play.shown) {
        SceneObject* o = FindInScene(play.level, p.object);
        ASSERT_NE(o, nullptr) << p.object;
        // The bound is a strict distance: for Sunglasses at {1.6, -1.85, 0} a resting x of 1.605
        // passes (0.005 away) and 1.62 fails (0.02 away).
        EXPECT_LT(Vector3::Distance(o->transform()->position(), p.position), 0.01f)
            << p.object << " is at " << o->transform()->position().x << ", " << o->transform()->position().y;
    }
    // Rubbed clear: the cover has gone, the picture behind it stays.
    if (std::string(play.level) == "Level24_FoggyWindow") {
        // Holds for both scripts, since the cover goes before the choice that decides the outcome.
        EXPECT_EQ(FindInScene(play.level, "Fog"), nullptr);
        EXPECT_NE(FindInScene(play.level, "Window"), nullptr);
    }
    if (std::string(play.level) == "Level26_CookieJar") {
        EXPECT_EQ(FindInScene(play.level, "Lid"), nullptr);
        EXPECT_NE(FindInScene(play.level, "Jar"), nullptr);
    }
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

// GoogleTest wants unique names of letters, digits and underscores. Level plus script gives that,
// as in "Level24_FoggyWindow_win"; a second row with the same pair would clash.
const auto PlayName = [](const auto& info) { return std::string(info.param.level) + "_" + info.param.script; };
INSTANTIATE_TEST_SUITE_P(Chapter4, Chapter4Draw, ::testing::ValuesIn(Plays()), PlayName);

}  // namespace
}  // namespace sk::test
