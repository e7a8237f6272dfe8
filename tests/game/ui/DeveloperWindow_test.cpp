/*
 * Drives the developers' window with taps, typed text and key presses, and checks what it changes
 * in the game's settings, tables, balance and audio. Tests of the window itself enter through the
 * menu's debug button, so the way in is covered too. Scripted input plays back as frames are
 * stepped, which is why Play is followed by Frames. The settings involved are static and outlive a
 * test, so the fixture puts them into a known state both before and after.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Json.h"
#include "engine/core/Scene.h"
#include "engine/input/InputPlayback.h"
#include "engine/input/InputScript.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/data/LevelSetting.h"
#include "game/meta/SkinSetting.h"
#include "game/levels/GameManager.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UITest.h"
#include "tests/game/ui/WindowScene.h"

namespace sk::test {
namespace {

using Mode = GameData::GameModeType;

class DeveloperWindow : public WindowScene {
protected:
    // A base version of 1070 makes the version texts predictable: the mode's number is added to
    // it, so Mode_C, number 2, reads 1072.
    void SetUp() override {
        WindowScene::SetUp();
        GameData::ABGameType = Mode::Mode_Default;
        GameData::Version_ABTest.clear();
        GameData::DEFAULT_AB_VERSION = 1070;
        GameSetting::GM_HintNoVideo = false;
    }
    // Also undoes what a test left half done, such as a listener still paused because a check
    // failed between the two presses of P.
    void TearDown() override {
        GameData::ABGameType = Mode::Mode_Default;
        GameData::Version_ABTest.clear();
        GameData::DEFAULT_AB_VERSION = 0;
        GameSetting::GM_HintNoVideo = false;
        GameSetting::Test_ShowGMTools = false;
        AudioListener::SetPause(false);
        WindowScene::TearDown();
    }
    // The menu of a developer's run shows the debug button; tapping it opens the window.
    UITest* OpenFromMenu() {
        GameSetting::Test_ShowGMTools = true;
        UIMainMenu* menu = EnterMenu(3);
        // A null result stands for a missing menu, a missing button or a tap that failed, so
        // callers assert on the returned window before using it.
        if (!menu || !menu->Btn_Debug) return nullptr;
        EXPECT_TRUE(menu->Btn_Debug->sceneObject()->activeSelf());
        Frames(1);
        Mark();
        if (!Tap(EUIName::MainMenu, "Btn_Debug")) return nullptr;
        return ui_->GetOpenWindow<UITest>(EUIName::Test);
    }
    // Wraps the bare event list into the object the parser expects and starts the playback. A
    // failed check in here ends only this helper, and the test itself goes on.
    void Play(const std::string& events) {
        std::string error;
        auto script = InputScript::Parse(Json::parse("{\"events\": " + events + "}"), error);
        ASSERT_TRUE(script) << error;
        InputPlayback::Start(*script);
    }
};

TEST_F(DeveloperWindow, TheDebugButtonOpensItInPlaceOfTheMenuAndCloseBringsTheMenuBack) {
    UITest* w = OpenFromMenu();
    ASSERT_TRUE(w) << log_.Dump();
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Test"}));
    EXPECT_EQ(Clicks(), 0) << "the developers' button is silent";
    // The label joins version text, hyphen and mode name. No version has been chosen yet, so it
    // begins with the hyphen.
    EXPECT_EQ(w->Label_GM_ABTest->text, "-Mode_Default");
    EXPECT_EQ(w->Label_GM_HintNoVideo->text, "HintNoVideo: False");
    ASSERT_TRUE(Tap(EUIName::Test, "Btn_Close"));
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

// The mode steps 0, 1, 2, 3 and back to 0, and the level table of each mode is loaded again: the B and C
// modes have tables of their own.
TEST_F(DeveloperWindow, TheABButtonCyclesTheModesAndReloadsTheLevelTable) {
    UITest* w = OpenFromMenu();
    ASSERT_TRUE(w);
    struct Step {
        Mode mode;
        const char* label;
        bool table;
    };
    const Step steps[] = {{Mode::Mode_B, "1071-Mode_B", true},
                          {Mode::Mode_C, "1072-Mode_C", true},
                          {Mode::Mode_OldUser, "1073-Mode_OldUser", true},
                          {Mode::Mode_Default, "1070-Mode_Default", true}};
    for (const Step& s : steps) {
        // Clears the log so that the errors counted below belong to this step's mode alone.
        log_.Clear();
        ASSERT_TRUE(Tap(EUIName::Test, "Btn_GM_ABTest"));
        EXPECT_EQ(GameData::ABGameType, s.mode);
        // The version is the first four characters of the label: "1072-Mode_C" gives "1072".
        EXPECT_EQ(GameData::Version_ABTest, std::string(s.label).substr(0, 4));
        EXPECT_EQ(w->Label_GM_ABTest->text, s.label);
        EXPECT_EQ(log_.Count(LogKind::Error, {LevelSetting::AssetNameFor(s.mode)}), s.table ? 0 : 1) << log_.Dump();
        EXPECT_EQ(LevelSetting::Instance() != nullptr, s.table) << s.label;
        // The skin table is read again for the mode: every mode has one.
        ASSERT_TRUE(SkinSetting::Instance()) << s.label;
        // Mode B has a skin table of its own, while the other three modes share one.
        EXPECT_EQ(SkinSetting::Instance()->name(), s.mode == Mode::Mode_B ? "Skin Setting_B" : "Skin Setting");
    }
    ASSERT_TRUE(LevelSetting::Instance());
    EXPECT_FALSE(LevelSetting::Instance()->Levels().empty());
}

TEST_F(DeveloperWindow, TypedLevelNumbersStartAtOneAndStayInTheTable) {
    struct Case {
        const char* typed;
        int index;
    };
    // The typed number is lowered by one and kept within 0 to 11 for twelve levels: "2" gives 1
    // and "13" gives 11. Blanks around it and a plus sign are accepted. Text that is not wholly a
    // number, or too large to hold, falls back to 0, so "999" leads to the last level but
    // "99999999999" to the first.
    const Case cases[] = {{"0", 0}, {"1", 0}, {"2", 1}, {" 3 ", 2}, {"+4", 3}, {"12", 11}, {"13", 11}, {"999", 11},
                          {"-5", 0}, {"", 0},  {"abc", 0}, {"2x", 0}, {"1.5", 0}, {"99999999999", 0}};
    for (const Case& c : cases) EXPECT_EQ(UITest::LevelIndexOf(c.typed, 12), c.index) << '"' << c.typed << '"';
    EXPECT_EQ(UITest::LevelIndexOf("5", 0), 0) << "an empty table";
}

TEST_F(DeveloperWindow, ATypedLevelNumberLoadsThatLevelAsAMenuStart) {
    ASSERT_TRUE(OpenFromMenu());
    // The tap gives the field the focus, without which the scripted text would have nowhere to go.
    ASSERT_TRUE(Tap(EUIName::Test, "Input_GM_Level"));
    // The text comes one frame before Return, so the field already holds "2" when it is submitted.
    Play(R"([{"frame": 0, "type": "text", "text": "2"}, {"frame": 1, "type": "press", "key": "Return"}])");
    Frames(3);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MainMenu", "Preloading"}))
        << "the window reopens the menu as it closes; the loading screen goes on top";
    EXPECT_EQ(UIGamePlay::GameLevelStartType, QuillhollowHelper::LevelStartType::MainStart);
    Frames(40);
    ASSERT_TRUE(GameManager::CurrentLevel);
    // The typed 2 counts from one, so it stands for list position 1.
    EXPECT_EQ(GameManager::CurrentLevel, LevelSetting::Instance()->Levels()[1]);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), GameManager::CurrentLevel->SceneName());
}

TEST_F(DeveloperWindow, TheHintSwitchFlipsAndTheMoneyButtonPaysTenThousandWithoutFlight) {
    UITest* w = OpenFromMenu();
    ASSERT_TRUE(w);
    for (const char* shown : {"HintNoVideo: True", "HintNoVideo: False", "HintNoVideo: True"}) {
        ASSERT_TRUE(Tap(EUIName::Test, "Btn_HintNoVideo"));
        EXPECT_EQ(w->Label_GM_HintNoVideo->text, shown);
        EXPECT_EQ(GameSetting::GM_HintNoVideo, std::string(shown).ends_with("True"));
    }
    // The balance is set before the listener is added, so the record holds the button's payment
    // alone: 250 + 10000 = 10250, raised once and without a starting place.
    GameData::SetCoin(250);
    std::vector<std::pair<int, bool>> raised;
    GameData::OnCoinUpdate.Add([&](int n, std::optional<Vector3> from) { raised.emplace_back(n, from.has_value()); });
    ASSERT_TRUE(Tap(EUIName::Test, "Btn_Money"));
    EXPECT_EQ(GameData::GetCoin(), 10250);
    EXPECT_EQ(raised, (std::vector<std::pair<int, bool>>{{10250, false}}));
}

TEST_F(DeveloperWindow, KeyPFlipsTheListenerPauseAndLogsTheAudioState) {
    ASSERT_TRUE(OpenFromMenu());
    // The first press pauses the listener and the second resumes it. The log is cleared before
    // each, so the five lines counted belong to a single press.
    for (bool paused : {true, false}) {
        log_.Clear();
        Play(R"([{"frame": 0, "type": "press", "key": "P"}])");
        Frames(3);
        EXPECT_EQ(AudioListener::pause(), paused);
        EXPECT_EQ(log_.Count(LogKind::Info, {"[MaxAudioCheck]"}), 5) << log_.Dump();
        EXPECT_EQ(log_.Count(LogKind::Info, {"[MaxAudioCheck]", "pause: " + std::string(paused ? "True" : "False")}), 1);
        EXPECT_EQ(log_.Count(LogKind::Info, {"[MaxAudioCheck]", "audio listeners: 1"}), 1) << log_.Dump();
        EXPECT_EQ(log_.Count(LogKind::Info, {"[MaxAudioCheck]", "mute: False, mute background: False, mute sound effect: False"}), 1);
    }
}

}  // namespace
}  // namespace sk::test
