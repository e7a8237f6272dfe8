#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/autoplay/LevelAutoplay.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/mechanics/DestructibleTerrainManager.h"
#include "game/levels/GModeDig.h"
#include "game/mechanics/DestructibleTrunk.h"
#include "game/mechanics/RuntimeCircleClipper.h"
#include "engine/core/SceneManager.h"
#include "tests/play/DemoLevelTables.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

// Where an object of the level's scene must be once the level is decided: inside a box.
struct Seen {
    const char* object;
    Rect box;  // world x, y, width, height
};

struct TerrainPlay {
    const char* level;
    const char* script;
    bool won;
    std::vector<std::string> lines;
    std::vector<Seen> seen;
};

void PrintTo(const TerrainPlay& p, std::ostream* os) { *os << p.level << " " << p.script; }

// Props wait off stage until an outcome brings them on.
constexpr Rect kOffstage{-9.1f, -0.1f, 0.2f, 0.2f};

const std::vector<TerrainPlay>& Plays() {
    static const std::vector<TerrainPlay> plays = {
        {"Level27_Dune", "win", true,
         {"level Level27_Dune (win script)", "  speech: Tom's ball is stuck on top of the dune.",
          "  speech: Dig a tunnel so it rolls into the basket!", "  mode begun: Dune", "  mode ended: Dune key \"basket\"",
          "  speech: Bump, bump... into the basket! Well dug!", "  stage 1/1 won", "  level won"},
         // The ball rolled down the tunnel into the basket at the bottom right, a star over it.
         {{"Ball", {1.4f, -3.0f, 1.2f, 0.7f}}, {"Star", {1.95f, -1.85f, 0.1f, 0.1f}}, {"Pop", kOffstage}}},
        {"Level27_Dune", "lose", false,
         {"level Level27_Dune (lose script)", "  speech: Tom's ball is stuck on top of the dune.",
          "  speech: Dig a tunnel so it rolls into the basket!", "  mode begun: Dune", "  mode ended: Dune key \"cactus\"",
          "  speech: Pop! The ball rolled onto the cactus.", "  stage 1/1 lost", "  level lost"},
         // Down on the cactus at the bottom left, burst.
         {{"Ball", {-2.6f, -3.0f, 1.2f, 0.7f}}, {"Pop", {-1.65f, -2.55f, 0.1f, 0.1f}}, {"Star", kOffstage}}},
        {"Level28_Hedgehog", "win", true,
         {"level Level28_Hedgehog (win script)", "  speech: An orange fell on the hill above the hedgehog.",
          "  speech: Dig around the rock to bring it down!", "  mode begun: Hill", "  mode ended: Hill key \"hedgehog\"",
          "  speech: Yum! The hedgehog loves its orange.", "  stage 1/1 won", "  level won"},
         // Over the rock and down to the hedgehog on the right, a heart over it.
         {{"Ball", {1.6f, -3.0f, 1.2f, 0.7f}}, {"Heart", {2.15f, -1.75f, 0.1f, 0.1f}}, {"Splash", kOffstage}}},
        {"Level28_Hedgehog", "lose", false,
         {"level Level28_Hedgehog (lose script)", "  speech: An orange fell on the hill above the hedgehog.",
          "  speech: Dig around the rock to bring it down!", "  mode begun: Hill", "  mode ended: Hill key \"stream\"",
          "  speech: Splash! The orange floats away down the stream.", "  stage 1/1 lost", "  level lost"},
         // Straight down into the stream on the left.
         {{"Ball", {-2.8f, -3.0f, 1.2f, 0.7f}}, {"Splash", {-2.25f, -2.35f, 0.1f, 0.1f}}, {"Heart", kOffstage}}},
    };
    return plays;
}

// The whole-game checks expect these lines too; where the ball ends is checked here, not there.
[[maybe_unused]] const bool registered = RegisterPlaysOf(Plays());

class Chapter5Terrain : public DemoLevelWorld, public ::testing::WithParamInterface<TerrainPlay> {};

TEST_P(Chapter5Terrain, PlaysThroughItsSceneAsItsScriptSays) {
    const TerrainPlay& play = GetParam();
    auto level = LevelNamed(play.level);
    ASSERT_TRUE(level) << play.level << " is not in the level table";
    std::vector<std::string> lines;
    auto result = LevelAutoplay::Play(level, play.script, [&lines](const std::string& l) { lines.push_back(l); });
    EXPECT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(result.decided);
    EXPECT_EQ(result.won, play.won);
    EXPECT_TRUE(result.asExpected());
    EXPECT_EQ(Joined(lines), Joined(play.lines));
    for (const Seen& s : play.seen) {
        SceneObject* o = FindInScene(play.level, s.object);
        ASSERT_NE(o, nullptr) << s.object;
        const Vector3 p = o->transform()->position();
        EXPECT_TRUE(p.x >= s.box.x && p.x <= s.box.x + s.box.width && p.y >= s.box.y && p.y <= s.box.y + s.box.height)
            << s.object << " is at " << p.x << ", " << p.y;
    }
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

const auto PlayName = [](const auto& info) { return std::string(info.param.level) + "_" + info.param.script; };
INSTANTIATE_TEST_SUITE_P(Chapter5, Chapter5Terrain, ::testing::ValuesIn(Plays()), PlayName);

// Every level of the chapter is played above with each of its scripts.
TEST_F(Chapter5Terrain, EachSandLevelIsPlayedWithBothItsScripts) {
    LevelSetting* table = LevelSetting::Instance();
    ASSERT_TRUE(table);
    bool found = false;
    for (auto& chapter : table->Chapters) {
        if (!chapter || chapter->Levels.empty() || chapter->path() != "Levels/Chapter5") continue;
        found = true;
        for (auto& l : chapter->Levels) {
            ASSERT_TRUE(l);
            int covered = 0;
            for (auto& p : Plays()) covered += p.level == l->SceneName() ? 1 : 0;
            if (covered == 0) continue;  // another file's level of the chapter
            const int scripts = (std::filesystem::exists(LevelAutoplay::ScriptPath(*l, "win")) ? 1 : 0) +
                                (std::filesystem::exists(LevelAutoplay::ScriptPath(*l, "lose")) ? 1 : 0);
            EXPECT_EQ(scripts, 2) << l->SceneName();
            EXPECT_EQ(covered, scripts) << l->SceneName();
        }
    }
    EXPECT_TRUE(found);
}

// A ball that comes down onto the floor between the goals, with no sand left around it to stop it,
// rolls off the ridge there into one of them: the level cannot stall with the ball out of reach.
TEST_F(Chapter5Terrain, ABallDugStraightDownStillReachesAGoal) {
    for (const char* level : {"Level27_Dune", "Level28_Hedgehog"}) {
        SCOPED_TRACE(level);
        SceneManager::LoadScene(level);
        Frames(2);
        SceneObject* ball = FindInScene(level, "Ball");
        ASSERT_NE(ball, nullptr);
        GModeDig* mode = nullptr;
        RuntimeCircleClipper* finger = nullptr;
        for (SceneObject* o : SceneObject::AllActive()) {
            if (auto* m = o->GetComponent<GModeDig>()) mode = m;
            if (auto* f = o->GetComponent<RuntimeCircleClipper>()) finger = f;
        }
        ASSERT_TRUE(mode && finger);
        std::vector<std::string> keys;
        mode->Begin([&keys](std::string k) { keys.push_back(k); });
        const Vector3 at = ball->transform()->position();
        // Everything under the ball and between the goals, from the top to the floor, in strokes of 0.5.
        for (float x = -0.9f; x < 1.f; x += 0.6f) {
            for (float y = at.y - 0.4f; y > -2.6f; y -= 0.5f) {
                finger->touchPhase = TouchPhase::Moved;
                finger->previousTouchPoint = {at.x + x, y};
                finger->currentTouchPoint = {at.x + x, y - 0.5f};
                finger->Build(finger->previousTouchPoint, finger->currentTouchPoint);
                DestructibleTerrainManager::Instance()->Clip(*finger, finger->clipType);
            }
        }
        for (int i = 0; i < 600 && keys.empty(); ++i) Frames(1);
        EXPECT_EQ(keys.size(), 1u) << "the ball rests at " << ball->transform()->position().x << ", "
                                    << ball->transform()->position().y;
    }
}

}  // namespace
}  // namespace sk::test
