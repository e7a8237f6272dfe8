#include <gtest/gtest.h>

#include "ScreenshotMatch.h"
#include "engine/app/AppRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/native/NativePlatform.h"
#include "engine/render/TextRasterizer.h"
#include "game/data/GameData.h"
#include "game/data/LevelSetting.h"
#include "game/autoplay/SessionAutoplay.h"
#include "support/GameWorld.h"
#include "support/RenderWorld.h"

namespace sk::test {
namespace {

// The screens of the game loop as the player sees them: the menu, a level with its in-level window,
// and the game-over window after a win.
class GameScreens : public RenderWorld {
protected:
    void SetUp() override {
        RenderWorld::SetUp();
        if (IsSkipped()) return;
        ResetGameStatics();
        AppRunner::InstallFrameHooks();
        SetFrameSize(360, 640);
        Application::SetAssetsPath(SK_ASSETS_DIR);
        Application::SetSystemLanguage(LanguageId::English);
        SceneManager::ReloadSceneList();
        NativePlatform::InstallDesktopDefaults();
    }
    void TearDown() override {
        ResetGameStatics();
        RenderWorld::TearDown();
    }
};

TEST_F(GameScreens, MenuInLevelAndGameOver) {
    // A returning player who has passed two levels: the third is a drag level with its tips.
    Prefs::SetInt("_FirstPlay_", 1);
    Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 2);
    Prefs::Save();
    SessionAutoplay session(nullptr);
    ASSERT_TRUE(session.Launch());
    ASSERT_TRUE(session.WaitForWindow(EUIName::MainMenu, 900)) << session.error();
    EXPECT_TRUE(MatchesScreenshot(Frame(), "screen_main_menu"));

    ASSERT_TRUE(session.Tap(EUIName::MainMenu, "Btn_Play")) << session.error();
    ASSERT_TRUE(session.WaitForWindow(EUIName::GamePlay, 240)) << session.error();
    // The speech over, the mode begun: its tip and the Replay, Hint and Skip buttons are up.
    for (int i = 0; i < 420; ++i) Frames(1);
    EXPECT_TRUE(MatchesScreenshot(Frame(), "screen_in_level"));

    auto level = LevelSetting::Instance()->Levels()[2];
    auto won = session.PlayLevel(level, "win");
    ASSERT_TRUE(won.asExpected()) << won.error << session.error();
    EXPECT_TRUE(MatchesScreenshot(Frame(), "screen_game_over_win"));

    // The skin list from the menu: the dressed character stands above the window, below nothing.
    ASSERT_TRUE(session.Tap(EUIName::GameOver, "Btn_Main")) << session.error();
    ASSERT_TRUE(session.WaitForWindow(EUIName::MainMenu, 300)) << session.error();
    ASSERT_TRUE(session.Tap(EUIName::MainMenu, "Btn_Skin")) << session.error();
    ASSERT_TRUE(session.WaitForWindow(EUIName::Skin, 60)) << session.error();
    Frames(2);
    EXPECT_TRUE(MatchesScreenshot(Frame(), "screen_skin_list"));
}

// The mission list of a player who has passed the levels that open it: the first mission waits to
// start, the second is locked behind it.
TEST_F(GameScreens, MissionList) {
    Prefs::SetInt("_FirstPlay_", 1);
    Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 9);
    Prefs::Save();
    SessionAutoplay session(nullptr);
    ASSERT_TRUE(session.Launch());
    ASSERT_TRUE(session.WaitForWindow(EUIName::MainMenu, 900)) << session.error();
    for (int i = 0; i < 200; ++i) Frames(1);
    ASSERT_TRUE(session.Tap(EUIName::MainMenu, "Btn_Mission")) << session.error();
    ASSERT_TRUE(session.WaitForWindow(EUIName::Mission, 60)) << session.error();
    for (int i = 0; i < 60; ++i) Frames(1);
    EXPECT_TRUE(MatchesScreenshot(Frame(), "screen_mission_list"));
}

}  // namespace
}  // namespace sk::test
