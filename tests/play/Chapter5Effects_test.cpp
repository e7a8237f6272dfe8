/*
 * Plays three levels by both of their scripts and checks, beyond the printed lines, that the
 * visual effects ended in the right state: greying, iris and outline on the camera, particles, and
 * the shape of the kite's string. The table holds the text alone; what the scene must show is
 * written as branches in ExpectOutcome, chosen by level name and outcome. That function reads the
 * scene as the play left it, so it runs after Play. A last test ties the rows back to the chapter
 * in the level table and to the script files on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "tests/play/DemoLevelTables.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteShapeController.h"
#include "game/autoplay/LevelAutoplay.h"
#include "game/data/LevelChapterConfig.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/mechanics/CameraCircleFade.h"
#include "game/mechanics/GrayScreen.h"
#include "game/mechanics/SpriteOutline.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

struct EffectsPlay {
    const char* level;
    const char* script;
    // Picks the branch in ExpectOutcome; the verdict itself is pinned by the last line of the
    // transcript, "level won" or "level lost".
    bool won;
    std::vector<std::string> lines;
};

void PrintTo(const EffectsPlay& p, std::ostream* os) { *os << p.level << " " << p.script; }

// Puts the header in front of the body, so Lines("Level30_Lantern", "win", ...) starts with "level
// Level30_Lantern (win script)". The body is taken by value because it is changed and returned.
std::vector<std::string> Lines(const std::string& level, const std::string& script, std::vector<std::string> body) {
    body.insert(body.begin(), "level " + level + " (" + script + " script)");
    return body;
}

// What each level of the chapter prints with each of its scripts, line for line.
const std::vector<EffectsPlay>& Plays() {
    // The prompt and both offers print as one line, the same for either script; the "picked" line
    // after it is where the two part.
    const std::string lanternChoice =
        "  choice: \"What will light the lantern?\" offers Levels/Art/level30_lantern_icon_match "
        "Levels/Art/level30_lantern_icon_bucket";
    const std::string seedChoice =
        "  choice: \"Where should she plant it?\" offers Levels/Art/level31_seedling_icon_pot "
        "Levels/Art/level31_seedling_icon_rock";
    const std::string drinkChoice =
        "  choice: \"What will Mia give it?\" offers Levels/Art/level31_seedling_icon_can "
        "Levels/Art/level31_seedling_icon_lemon";
    // What both seedling scripts print up to the second choice. Stage 1 is won either way, so the
    // outcome hangs on the pick that follows drinkChoice.
    const std::vector<std::string> seedStage1 = {"  speech: Mia has one little seed.", seedChoice, "  picked: 0",
                                                 "  speech: Into the soft soil it goes. Now we wait...", "  stage 1/2 won",
                                                 "  speech: The seed is thirsty.", drinkChoice};
    // Copies the shared start and appends the ending: 7 lines plus 4, and with the header from
    // Lines a row of 12. The copy keeps seedStage1 whole for the other row.
    auto seed = [&](std::vector<std::string> end) {
        std::vector<std::string> all = seedStage1;
        all.insert(all.end(), end.begin(), end.end());
        return all;
    };
    const std::vector<std::string> kiteStart = {"  speech: A windy day, just right for a kite!",
                                                "  speech: Drag the kite up into the wind.", "  mode begun: Kite"};
    auto kite = [&](std::vector<std::string> end) {
        std::vector<std::string> all = kiteStart;
        all.insert(all.end(), end.begin(), end.end());
        return all;
    };
    // Filled once, on the first call. The strings and lambdas above are locals made anew on each
    // call, which is fine because the rows hold copies and keep no reference to them.
    static const std::vector<EffectsPlay> plays = {
        {"Level30_Lantern", "win", true,
         Lines("Level30_Lantern", "win",
               {"  speech: The night is dark and the lantern is cold.", lanternChoice, "  picked: 0",
                "  speech: The match catches! A warm glow fills the night.", "  stage 1/1 won", "  level won"})},
        {"Level30_Lantern", "lose", false,
         Lines("Level30_Lantern", "lose",
               {"  speech: The night is dark and the lantern is cold.", lanternChoice, "  picked: 1",
                "  speech: Splash! The wick is soaked. It will never light.", "  stage 1/1 lost", "  level lost"})},
        {"Level31_Seedling", "win", true,
         Lines("Level31_Seedling", "win",
               seed({"  picked: 0", "  speech: Drip, drip... a green sprout pops up!", "  stage 2/2 won", "  level won"}))},
        {"Level31_Seedling", "lose", false,
         Lines("Level31_Seedling", "lose",
               seed({"  picked: 1", "  speech: Sour lemonade! The seed shrivels up.", "  stage 2/2 lost", "  level lost"}))},
        {"Level32_Kite", "win", true,
         Lines("Level32_Kite", "win",
               kite({"  mode ended: Kite key \"fly\"", "  speech: Up it goes! The kite dances in the sky.", "  stage 1/1 won",
                     "  level won"}))},
        {"Level32_Kite", "lose", false,
         Lines("Level32_Kite", "lose",
               kite({"  mode ended: Kite key \"stuck\"", "  speech: Snag! The kite is stuck in the tree.", "  stage 1/1 lost",
                     "  level lost"}))},
    };
    return plays;
}

// The whole-game runs of DemoLevels_test expect these lines too.
[[maybe_unused]] const bool registered = RegisterPlaysOf(Plays());

// The assertion returns from this helper alone, so a caller carries on after a missing object and
// must do its own null check before using it.
void ExpectAt(const std::string& level, const std::string& name, Vector3 where) {
    SceneObject* o = FindInScene(level, name);
    ASSERT_NE(o, nullptr) << name << " is not in " << level;
    EXPECT_LT(Vector3::Distance(o->transform()->position(), where), 0.01f)
        << name << " is at " << o->transform()->position().x << ", " << o->transform()->position().y;
}

constexpr Vector3 kOffstage{-9, 0, 0};

// What the player sees once the level is decided: the effects on the level camera and the props
// the last line speaks of.
void ExpectOutcome(const std::string& level, bool won) {
    SceneObject* cameraObject = FindInScene(level, "Main Camera");
    // Ends the outcome checks, not the test: the caller still looks at the error log afterwards.
    ASSERT_NE(cameraObject, nullptr);
    auto* grey = cameraObject->GetComponent<GrayScreen>();
    // The component has to be there after a win as well; a win is told by its being switched off,
    // not by its absence.
    ASSERT_NE(grey, nullptr);
    if (won) {
        EXPECT_FALSE(grey->enabled()) << "a win keeps its colours";
    } else {
        // The loss turned the picture grey, all the way by now.
        EXPECT_TRUE(grey->enabled());
        EXPECT_FLOAT_EQ(grey->grayScaleAmount, 1.f);
    }
    // Gives -1 when the object or its particle system is missing, so the comparison with 10 fails
    // with a message instead of following a null pointer.
    auto particlesOf = [&](const char* name) {
        SceneObject* o = FindInScene(level, name);
        auto* system = o ? o->GetComponent<ParticleSystem>() : nullptr;
        return system ? system->particleCount() : -1;
    };
    // A level without a branch here gets the grey check and nothing more, so a new level needs a
    // branch of its own.
    if (level == "Level30_Lantern") {
        if (won) {
            ExpectAt(level, "Flame", {0.f, -1.f, 0.f});
            EXPECT_GT(particlesOf("Flame"), 10) << "the flame burns on the wick";
            ExpectAt(level, "Bucket", kOffstage);
        } else {
            ExpectAt(level, "Bucket", {0.5f, 0.2f, 0.f});
            ExpectAt(level, "Splash", {0.f, -0.4f, 0.f});
            ExpectAt(level, "Flame", kOffstage);
        }
    } else if (level == "Level31_Seedling") {
        // Both scripts pass the first stage: the iris closed on it and is open again.
        auto* iris = cameraObject->GetComponent<CameraCircleFade>();
        ASSERT_NE(iris, nullptr);
        // The radius is reached by animation, so it is allowed 0.001 either way. The next check is
        // exact, since the two fields should hold the very same value.
        EXPECT_NEAR(iris->radius, 1.2f, 1e-3f);
        EXPECT_EQ(iris->_radius, iris->radius) << "the open iris reached the material";
        ExpectAt(level, "Seed", {-0.8f, -2.05f, 0.f});
        if (won) {
            ExpectAt(level, "Rain", {-0.8f, 0.6f, 0.f});
            // Fetched again because ExpectAt hands nothing back.
            SceneObject* rain = FindInScene(level, "Rain");
            ASSERT_NE(rain, nullptr);
            // At least six children must hang under the cloud; its position alone would not show
            // that it rains.
            EXPECT_GT(rain->transform()->childCount(), 5u) << "the cloud pours";
            SceneObject* sprout = FindInScene(level, "Sprout");
            ASSERT_NE(sprout, nullptr);
            EXPECT_NEAR(sprout->transform()->localScale().x, 1.f, 0.01f);
            ExpectAt(level, "Lemon", kOffstage);
        } else {
            ExpectAt(level, "Lemon", {0.2f, -3.f, 0.f});
            // The same spot as the seed, which the wilted plant covers.
            ExpectAt(level, "Wilted", {-0.8f, -2.05f, 0.f});
            ExpectAt(level, "Rain", kOffstage);
        }
    } else if (level == "Level32_Kite") {
        auto* outline = cameraObject->GetComponent<SpriteOutline>();
        ASSERT_NE(outline, nullptr);
        // The order matters: the optional must hold a list before its size is read, and the list
        // one entry before the first is taken.
        ASSERT_TRUE(outline->targets.has_value());
        ASSERT_EQ(outline->targets->size(), 1u);
        // Compares identity, so another object with the same look would not do. Should the kite be
        // missing, ExpectAt below reports it.
        EXPECT_EQ((*outline->targets)[0].get(), FindInScene(level, "Kite")) << "the piece to drag is outlined";
        // Used twice, for the kite and for the end of its string, so the two cannot drift apart in
        // the expectations.
        const Vector3 kite = won ? Vector3{1.8f, 3.8f, 0.f} : Vector3{-2.1f, 1.3f, 0.f};
        ExpectAt(level, "Kite", kite);
        // The string runs from Tom's hand to wherever the kite went.
        SceneObject* string = FindInScene(level, "String");
        auto* shape = string ? string->GetComponent<SpriteShapeController>() : nullptr;
        ASSERT_NE(shape, nullptr);
        // Asserted before the reads of points 0 and 1 below.
        ASSERT_EQ(shape->spline().GetPointCount(), 2);
        EXPECT_LT(Vector3::Distance(shape->spline().GetPosition(0), {0.95f, -2.05f, 0.f}), 0.01f);
        // Measured directly against the kite's world position, with no transform applied to the
        // spline point.
        EXPECT_LT(Vector3::Distance(shape->spline().GetPosition(1), kite), 0.01f);
    }
}

class Chapter5Effects : public DemoLevelWorld, public ::testing::WithParamInterface<EffectsPlay> {};

TEST_P(Chapter5Effects, PlaysThroughItsSceneAsItsScriptSays) {
    const EffectsPlay& play = GetParam();
    auto level = LevelNamed(play.level);
    ASSERT_TRUE(level) << play.level << " is not in the level table";
    std::vector<std::string> lines;
    auto result = LevelAutoplay::Play(level, play.script, [&lines](const std::string& l) { lines.push_back(l); });
    EXPECT_TRUE(result.error.empty()) << result.error;
    // Not fatal, so a wrong outcome still gets its lines and its scene compared, which helps to
    // tell where the play went astray.
    EXPECT_TRUE(result.asExpected());
    EXPECT_EQ(Joined(lines), Joined(play.lines));
    ExpectOutcome(play.level, play.won);
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

// The levels played here are chapter 5's, each with both scripts (that every level of the table is
// played by some chapter's file is checked by DemoLevels).
TEST_F(Chapter5Effects, EveryLevelPlayedHereIsInChapterFiveWithBothScripts) {
    LevelSetting* table = LevelSetting::Instance();
    ASSERT_TRUE(table);
    std::shared_ptr<LevelChapterConfig> chapter;
    // Entries may be null and are passed over. There is no break, so if two chapters bore this
    // title the later one would be used.
    for (auto& c : table->Chapters)
        if (c && c->Title == "Chapter 5") chapter = c;
    ASSERT_TRUE(chapter) << "no chapter 5 in the level table";
    // Goes through rows, not levels, so each level is looked up once for its win and once for its
    // loss.
    for (auto& p : Plays()) {
        std::shared_ptr<LevelConfig> level;
        for (auto& l : chapter->Levels)
            if (l && l->SceneName() == p.level) level = l;
        ASSERT_TRUE(level) << p.level << " is not in chapter 5";
        // Checks the very script the row names, so a renamed or deleted file shows up here under
        // its level and script.
        EXPECT_TRUE(std::filesystem::exists(LevelAutoplay::ScriptPath(*level, p.script))) << p.level << " " << p.script;
    }
}

// The level's own underscore is allowed in a GoogleTest name, giving cases such as
// "Level31_Seedling_lose".
const auto PlayName = [](const auto& info) { return std::string(info.param.level) + "_" + info.param.script; };
INSTANTIATE_TEST_SUITE_P(Chapter5, Chapter5Effects, ::testing::ValuesIn(Plays()), PlayName);

}  // namespace
}  // namespace sk::test
