#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/native/NativePlatform.h"
#include "engine/ui/Image.h"
#include "game/data/GameData.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/autoplay/SessionAutoplay.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIManager.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

// A player's session through the real screens: the launch window, the menu, levels played with their
// solution scripts, the game-over window; then the game started again on the same data folder.
class GameSession : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Boot();
    }
    void TearDown() override {
        LevelSetting::ResetForTests();
        GameManager::ResetForTests();
        GameWorld::TearDown();
    }
    void Boot() {
        UseGameAssets();
        LevelSetting::ResetForTests();
        GameManager::ResetForTests();
        NativePlatform::InstallDesktopDefaults();
    }
    // As if the process ended and the game was started again: nothing survives but the data folder.
    void Restart() {
        LevelSetting::ResetForTests();
        GameManager::ResetForTests();
        GameWorld::TearDown();
        GameWorld::SetUp();
        Boot();
    }
    std::shared_ptr<LevelConfig> Level(std::size_t i) { auto levels = LevelSetting::Instance()->Levels();
        return i < levels.size() ? levels[i] : nullptr;
    }
    // The menu's level points that show a passed level, and all of them.
    std::pair<int, int> MenuPoints() {
        int passed = 0, all = 0;
        UIWindowBase* menu = UIManager::Instance()->FindOpenWindow(EUIName::MainMenu);
        if (!menu) return {-1, -1};
        for (auto* image : menu->sceneObject()->GetComponentsInChildren<ui::Image>()) {
            if (!image->sprite) continue;
            const auto stem = image->sprite->file().stem();
            passed += stem == "guanka2_02";
            all += stem == "guanka2_02" || stem == "guanka2_01";
        }
        return {passed, all};
    }
    std::vector<std::string> lines_;
    SessionAutoplay session_{[this](const std::string& l) { lines_.push_back(l); }};
};

TEST_F(GameSession, MenuLevelsGameOverAndBackThenASecondRunCarriesOn) {
    // A player who has launched the game before, with no progress yet, lands in the menu.
    Prefs::SetInt("_FirstPlay_", 1);
    Prefs::Save();
    const int money1 = Level(0)->Money, money2 = Level(1)->Money;
    ASSERT_GT(money1, 0);

    ASSERT_TRUE(session_.Launch());
    ASSERT_TRUE(session_.WaitForWindow(EUIName::MainMenu, 900)) << session_.error();
    EXPECT_EQ(session_.CoinsShown(EUIName::MainMenu), 0);
    const auto [passedAtStart, points] = MenuPoints();
    EXPECT_EQ(passedAtStart, 0);
    EXPECT_EQ(points, static_cast<int>(LevelSetting::Instance()->Chapters.front()->Levels.size()));

    ASSERT_TRUE(session_.Tap(EUIName::MainMenu, "Btn_Play")) << session_.error();
    auto first = session_.PlayLevel(Level(0), "win");
    ASSERT_TRUE(first.asExpected()) << first.error << session_.error();
    // The game-over window paid the level's coins and its bar counted up to them.
    EXPECT_EQ(GameData::GetCoin(), money1);
    EXPECT_EQ(session_.CoinsShown(EUIName::GameOver), money1);
    EXPECT_EQ(GameData::GetLevelIndex(), 1);

    ASSERT_TRUE(session_.Tap(EUIName::GameOver, "Btn_Continue")) << session_.error();
    auto lost = session_.PlayLevel(Level(1), "lose");
    ASSERT_TRUE(lost.asExpected()) << lost.error << session_.error();
    EXPECT_EQ(GameData::GetCoin(), money1);
    EXPECT_EQ(GameData::GetLevelIndex(), 1);

    ASSERT_TRUE(session_.Tap(EUIName::GameOver, "Btn_GiveUpSkip")) << session_.error();
    auto won = session_.PlayLevel(Level(1), "win");
    ASSERT_TRUE(won.asExpected()) << won.error << session_.error();
    EXPECT_EQ(GameData::GetCoin(), money1 + money2);

    ASSERT_TRUE(session_.Tap(EUIName::GameOver, "Btn_Main")) << session_.error();
    ASSERT_TRUE(session_.WaitForWindow(EUIName::MainMenu, 240)) << session_.error();
    EXPECT_EQ(MenuPoints().first, 2);
    EXPECT_EQ(session_.CoinsShown(EUIName::MainMenu), money1 + money2);

    Restart();
    EXPECT_EQ(GameData::GetCoin(), money1 + money2);
    SessionAutoplay again([this](const std::string& l) { lines_.push_back(l); });
    ASSERT_TRUE(again.Launch());
    ASSERT_TRUE(again.WaitForWindow(EUIName::MainMenu, 900)) << again.error();
    EXPECT_EQ(again.CoinsShown(EUIName::MainMenu), money1 + money2);
    EXPECT_EQ(MenuPoints().first, 2);
    // Play starts the saved level: the third.
    ASSERT_TRUE(again.Tap(EUIName::MainMenu, "Btn_Play")) << again.error();
    auto third = again.PlayLevel(Level(2), "win");
    EXPECT_TRUE(third.asExpected()) << third.error << again.error();
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

// The hint and the skip, paid for with the desktop stand-in's rewarded videos, on the door level.
TEST_F(GameSession, AHintBoughtAfterALossShowsTheWayAndASkipMovesOn) {
    Prefs::SetInt("_FirstPlay_", 1);
    Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 2);
    Prefs::Save();
    auto door = Level(2);
    ASSERT_EQ(door->SceneName(), "Level03_Door");
    ASSERT_TRUE(session_.Launch());
    ASSERT_TRUE(session_.WaitForWindow(EUIName::MainMenu, 900)) << session_.error();
    ASSERT_TRUE(session_.Tap(EUIName::MainMenu, "Btn_Play")) << session_.error();
    auto lost = session_.PlayLevel(door, "lose");
    ASSERT_TRUE(lost.asExpected()) << lost.error << session_.error();
    // The level has a hint, so the loss offers it instead of a skip.
    EXPECT_TRUE(session_.ReferencePointOf(EUIName::GameOver, "Btn_Hint"));
    EXPECT_FALSE(session_.ReferencePointOf(EUIName::GameOver, "Btn_Skip"));
    ASSERT_TRUE(session_.Tap(EUIName::GameOver, "Btn_Hint")) << session_.error();
    // The hint shows while the key's mode is played (until the level's last mode is over), and
    // neither Hint nor Skip is offered again.
    bool hintShown = false, offered = false;
    session_.SetOutput([&](const std::string& line) {
        GameManager* m = GameManager::Instance();
        if (line.find("mode ended: Key") == std::string::npos || !m || !m->HintRoot) return;
        hintShown = m->HintRoot->activeSelf();
        offered = session_.ReferencePointOf(EUIName::GamePlay, "Btn_Hint") || session_.ReferencePointOf(EUIName::GamePlay, "Btn_Skip");
    });
    auto hinted = session_.PlayLevel(door, "win");
    session_.SetOutput(nullptr);
    ASSERT_TRUE(hinted.asExpected()) << hinted.error << session_.error();
    EXPECT_TRUE(hintShown);
    EXPECT_FALSE(offered);
    EXPECT_FALSE(GameManager::Instance()->HintRoot->activeSelf());  // gone with the last mode
    EXPECT_EQ(UIGamePlay::lastStartType, QuillhollowHelper::LevelStartType::GameOverHintReplay);

    ASSERT_TRUE(session_.Tap(EUIName::GameOver, "Btn_Continue")) << session_.error();
    ASSERT_TRUE(session_.WaitForWindow(EUIName::GamePlay, 240)) << session_.error();
    // The garden's modes begin after its speech; then Skip is offered and bought.
    for (int i = 0; i < 1200 && !session_.ReferencePointOf(EUIName::GamePlay, "Btn_Skip"); ++i) LevelAutoplay::Step();
    ASSERT_TRUE(session_.Tap(EUIName::GamePlay, "Btn_Skip")) << session_.error();
    for (int i = 0; i < 240 && GameManager::CurrentLevel != Level(4); ++i) LevelAutoplay::Step();
    EXPECT_EQ(GameManager::CurrentLevel, Level(4));
    EXPECT_EQ(GameData::GetLevelIndex(), 4);
    ASSERT_TRUE(session_.WaitForWindow(EUIName::GamePlay, 240)) << session_.error();
    EXPECT_EQ(UIGamePlay::lastStartType, QuillhollowHelper::LevelStartType::GamePlaySkip);
    EXPECT_EQ(GameData::GetCoin(), door->Money);  // a skipped level pays nothing
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

// The extra-coins video of the game-over window, paid by the desktop stand-in: the multiplier the
// cursor stood on when the button was pressed, on top of the level's coins.
TEST_F(GameSession, TheExtraCoinsVideoPaysTheMultiplierUnderTheCursor) {
    Prefs::SetInt("_FirstPlay_", 1);
    Prefs::Save();
    ASSERT_TRUE(session_.Launch());
    ASSERT_TRUE(session_.WaitForWindow(EUIName::MainMenu, 900)) << session_.error();
    ASSERT_TRUE(session_.Tap(EUIName::MainMenu, "Btn_Play")) << session_.error();
    auto won = session_.PlayLevel(Level(0), "win");
    ASSERT_TRUE(won.asExpected()) << won.error << session_.error();
    const int money = Level(0)->Money;
    ASSERT_EQ(GameData::GetCoin(), money);
    ASSERT_TRUE(session_.Tap(EUIName::GameOver, "Btn_MoreCoin")) << session_.error();
    auto* over = UIManager::Instance()->GetOpenWindow<UIGameOver>(EUIName::GameOver);
    ASSERT_TRUE(over);
    const int multiplier = over->m_CoinMultiply;  // the cursor stopped when the button was pressed
    EXPECT_GE(multiplier, 2);
    EXPECT_LE(multiplier, 4);
    for (int i = 0; i < 150; ++i) LevelAutoplay::Step();
    EXPECT_EQ(GameData::GetCoin(), money * (1 + multiplier));
    EXPECT_EQ(session_.CoinsShown(EUIName::GameOver), money * (1 + multiplier));
    EXPECT_FALSE(session_.ReferencePointOf(EUIName::GameOver, "Btn_MoreCoin"));
    EXPECT_EQ(over->m_CoinMultiply, multiplier);
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
