#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/autoplay/LevelAutoplay.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelTrace.h"
#include "support/GameWorld.h"
#include "tests/play/PlayTable.h"

namespace sk::test {

const std::vector<Play>& Chapter3Plays() {
    static const std::vector<Play> plays = {
        {"Level14_Orchard", "win", true, 1, {}},
        {"Level14_Orchard", "lose", false, 0, {}},
        {"Level15_Gate", "win", true, 0, {}},
        {"Level15_Gate", "lose", false, 0, {}},
        {"Level16_Bell", "win", true, 0, {}},
        {"Level16_Bell", "lose", false, 0, {}},
        {"Level17_Chest", "win", true, 0, {}},
        {"Level17_Chest", "lose", false, 0, {}},
        {"Level18_Beach", "win", true, 0, {}},
        {"Level18_Beach", "lose", false, 0, {}},
        {"Level19_Kitchen", "win", true, 3, {}},
        {"Level19_Kitchen", "lose", false, 3, {}},
    };
    return plays;
}

const std::vector<Outcome>& Chapter3Outcomes() {
    static const std::vector<Outcome> outcomes = {};
    return outcomes;
}

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
}

class Chapter3Modes : public GameWorld, public ::testing::WithParamInterface<Play> {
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

TEST_P(Chapter3Modes, PlaysThroughItsSceneAsItsScriptSays) {
    const Play& play = GetParam();
    auto level = LevelNamed(play.level);
    ASSERT_TRUE(level) << play.level << " is not in the level table";
    std::vector<std::string> lines;
    std::vector<std::string> timed;
    int startFrame = -1;
    auto token = LevelTrace::OnLine.Add([&](const std::string& l) {
        std::string extra;
        if (SceneObject* arrow = FindInScene("Level16_Bell", "Arrow")) extra = " arrow " + std::to_string(arrow->transform()->localEulerAngles().z);
        for (int i = 1; i <= 3; ++i)
            if (SceneObject* a = FindInScene("Level14_Orchard", "Apple" + std::to_string(i)))
                extra += " apple" + std::to_string(i) + " " + std::to_string(a->transform()->position().x);
        timed.push_back(std::to_string(Time::frameCount() - startFrame) + " " + l + extra);
    });
    startFrame = Time::frameCount();
    auto result = LevelAutoplay::Play(level, play.script, [&lines](const std::string& l) { lines.push_back(l); });
    LevelTrace::OnLine.Remove(token);
    if (std::getenv("SK_CH3_TIMES")) std::cout << Joined(timed);
    EXPECT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(result.decided);
    EXPECT_EQ(result.won, play.won);
    EXPECT_EQ(Joined(lines), Joined(play.lines));
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

const auto PlayName = [](const auto& info) { return std::string(info.param.level) + "_" + info.param.script; };
INSTANTIATE_TEST_SUITE_P(Chapter3, Chapter3Modes, ::testing::ValuesIn(Chapter3Plays()), PlayName);

}  // namespace
}  // namespace sk::test
