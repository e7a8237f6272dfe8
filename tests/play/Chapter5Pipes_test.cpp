#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/autoplay/LevelAutoplay.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/levels/PipeFluid.h"
#include "game/levels/PipeHeaderShape.h"
#include "tests/play/DemoLevelTables.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

// Where an object of the level's scene must be once the level is decided: inside a box.
struct Seen {
    const char* object;
    Rect box;  // world x, y, width, height
};

struct PipePlay {
    const char* level;
    const char* script;
    bool won;
    std::vector<std::string> lines;
    std::vector<Seen> seen;
    PipeFluid::FluidType hoseFluid;  // what runs through the hose once it is joined
};

void PrintTo(const PipePlay& p, std::ostream* os) { *os << p.level << " " << p.script; }

// Props wait off stage until an outcome brings them on.
constexpr Rect kOffstage{-9.1f, -0.1f, 0.2f, 0.2f};

const std::vector<PipePlay>& Plays() {
    static const std::vector<PipePlay> plays = {
        {"Level29_Pipes", "win", true,
         {"level Level29_Pipes (win script)", "  speech: Lily's flower bud is thirsty.",
          "  speech: Drag the hose to the right tap!", "  mode begun: Garden", "  mode ended: Garden key \"water\"",
          "  speech: Fresh water! The flower opens wide.", "  stage 1/1 won", "  level won"},
         // The nozzle joined into the water tap, the bud opened.
         {{"Nozzle", {-2.1f, 1.7f, 0.2f, 0.2f}}, {"Flower", {-0.05f, -2.75f, 0.1f, 0.1f}}, {"Wilted", kOffstage}, {"Bud", kOffstage}},
         PipeFluid::FluidType::Blue},
        {"Level29_Pipes", "lose", false,
         {"level Level29_Pipes (lose script)", "  speech: Lily's flower bud is thirsty.",
          "  speech: Drag the hose to the right tap!", "  mode begun: Garden", "  mode ended: Garden key \"mud\"",
          "  speech: Yuck, mud! The bud droops and wilts.", "  stage 1/1 lost", "  level lost"},
         // The nozzle in the mud tap, the bud wilted.
         {{"Nozzle", {1.9f, 1.7f, 0.2f, 0.2f}}, {"Wilted", {-0.05f, -3.25f, 0.1f, 0.1f}}, {"Flower", kOffstage}, {"Bud", kOffstage}},
         PipeFluid::FluidType::Brown},
    };
    return plays;
}

// The whole-game checks expect these lines too; what the scene shows is checked here, not there.
[[maybe_unused]] const bool registered = RegisterPlaysOf(Plays());

class Chapter5Pipes : public DemoLevelWorld, public ::testing::WithParamInterface<PipePlay> {};

TEST_P(Chapter5Pipes, PlaysThroughItsSceneAsItsScriptSays) {
    const PipePlay& play = GetParam();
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
    // The fluid of the tap it joined runs through the hose and pours out at its foot.
    SceneObject* foot = FindInScene(play.level, "HoseFoot");
    ASSERT_NE(foot, nullptr);
    auto* outlet = foot->GetComponent<PipeHeaderShape>();
    ASSERT_NE(outlet, nullptr);
    EXPECT_EQ(outlet->State, PipeHeaderBase::HeaderState::InToOut);
    EXPECT_EQ(outlet->GetFluidType(), play.hoseFluid);
    EXPECT_TRUE(outlet->effect);
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

const auto PlayName = [](const auto& info) { return std::string(info.param.level) + "_" + info.param.script; };
INSTANTIATE_TEST_SUITE_P(Chapter5, Chapter5Pipes, ::testing::ValuesIn(Plays()), PlayName);

// Every level of the chapter is played above with each of its scripts.
TEST_F(Chapter5Pipes, ThePipeLevelIsPlayedWithBothItsScripts) {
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

}  // namespace
}  // namespace sk::test
