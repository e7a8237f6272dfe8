/*
 * Plays two sessions through the game's own windows: one wins levels until an outfit unlocks,
 * takes it for a video and finds it worn in the skin list; the other starts a mission, moves the
 * clock on and claims the reward. Each test sets its saved values before Launch, because the game
 * starts from them. Taps and waits go through SessionAutoplay, Step lets frames pass between them,
 * and the managers are then asked whether the game's state agrees with its windows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/core/WallClock.h"
#include "engine/native/NativePlatform.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "game/autoplay/LevelAutoplay.h"
#include "game/autoplay/SessionAutoplay.h"
#include "game/data/GameData.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/meta/MissionManager.h"
#include "game/meta/MissionSetting.h"
#include "game/meta/SkinManager.h"
#include "game/meta/SkinSetting.h"
#include "game/ui/PartMission.h"
#include "game/ui/PartSkinItem.h"
#include "game/ui/UIMission.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISkin.h"
#include "game/ui/UISkinUnlock.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

// A returning player's session through the real screens, with the desktop stand-in's rewarded videos.
class SkinsMissionsPlaythrough : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        UseGameAssets();
        LevelSetting::ResetForTests();
        SkinSetting::ResetForTests();
        GameManager::ResetForTests();
        NativePlatform::InstallDesktopDefaults();
        Prefs::SetInt("_FirstPlay_", 1);
        Prefs::Save();
    }
    // The clock goes back first: the mission test's replacement refers to a local variable of the
    // test body, which no longer exists at this point, so nothing that follows may ask it for the
    // time.
    void TearDown() override {
        WallClock::SetForTests(nullptr);
        MissionSetting::ResetForTests();
        LevelSetting::ResetForTests();
        SkinSetting::ResetForTests();
        GameManager::ResetForTests();
        GameWorld::TearDown();
    }
    // The index is not checked, so it must lie within the level table.
    std::shared_ptr<LevelConfig> Level(std::size_t i) { return LevelSetting::Instance()->Levels()[i]; }
    // Null both when the window is not open and when there is no UI manager yet, so it can serve
    // as a loop condition.
    template <typename T>
    T* Open(EUIName name) { return UIManager::Instance() ? UIManager::Instance()->GetOpenWindow<T>(name) : nullptr; }
    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) LevelAutoplay::Step();
    }
    std::vector<std::string> lines_;
    SessionAutoplay session_{[this](const std::string& l) { lines_.push_back(l); }};
};

TEST_F(SkinsMissionsPlaythrough, LevelsWonUntilAnOutfitUnlocksThenItIsWornInTheSkinList) {
    ASSERT_TRUE(session_.Launch());
    ASSERT_TRUE(session_.WaitForWindow(EUIName::MainMenu, 900)) << session_.error();
    ASSERT_TRUE(SkinManager::Instance());
    ASSERT_TRUE(session_.Tap(EUIName::MainMenu, "Btn_Play")) << session_.error();
    struct Win {
        const char* progress;  // shown on the result once the bar has moved
        bool unlocks;
    };
    // Progress rises by 34 points for each of the first two wins. The third result reads 100%,
    // although a further 34 would make 102.
    const Win wins[] = {{"34%", false}, {"68%", false}, {"100%", true}};
    for (std::size_t i = 0; i < std::size(wins); ++i) {
        SCOPED_TRACE(i);
        auto won = session_.PlayLevel(Level(i), "win");
        ASSERT_TRUE(won.asExpected()) << won.error << session_.error();
        auto* over = Open<UIGameOver>(EUIName::GameOver);
        ASSERT_TRUE(over);
        EXPECT_TRUE(over->Im_SkinProgress->transform()->parent()->sceneObject()->activeSelf());
        EXPECT_EQ(over->Label_SkinProgress->text, wins[i].progress);
        ASSERT_TRUE(over->m_CurrentSkin);
        EXPECT_EQ(over->m_CurrentSkin->Key(), "cloth02");
        // Checked in both directions: the offer must appear on the third win and must not appear
        // on the first two.
        EXPECT_EQ(Open<UISkinUnlock>(EUIName::SkinUnlock) != nullptr, wins[i].unlocks);
        // After the unlocking win the result is left alone, since the outfit's window has to be
        // dealt with first; Btn_Main is tapped on that same result later.
        if (!wins[i].unlocks) {
            ASSERT_TRUE(session_.Tap(EUIName::GameOver, "Btn_Continue")) << session_.error();
        }
    }
    // The next outfit is offered from the one after it, and the progress starts again.
    EXPECT_EQ(SkinManager::Instance()->ShowIndexValue(), 2);
    EXPECT_EQ(SkinManager::Instance()->CurrentProgressValue(), 0);

    ASSERT_TRUE(session_.Tap(EUIName::SkinUnlock, "Btn_VideoGet")) << session_.error();
    // Waits for the window to go, for at most 600 frames, so a window that never closes fails the
    // next check instead of hanging the test.
    for (int i = 0; i < 600 && Open<UISkinUnlock>(EUIName::SkinUnlock); ++i) Step(1);
    EXPECT_FALSE(Open<UISkinUnlock>(EUIName::SkinUnlock)) << "closes by itself after the reward";
    EXPECT_TRUE(SkinManager::Instance()->CheckSkinOwn("cloth02"));
    EXPECT_EQ(SkinManager::Instance()->UseSkin(), "cloth02");

    ASSERT_TRUE(session_.Tap(EUIName::GameOver, "Btn_Main")) << session_.error();
    ASSERT_TRUE(session_.WaitForWindow(EUIName::MainMenu, 300)) << session_.error();
    ASSERT_TRUE(session_.Tap(EUIName::MainMenu, "Btn_Skin")) << session_.error();
    ASSERT_TRUE(session_.WaitForWindow(EUIName::Skin, 60)) << session_.error();
    auto* list = Open<UISkin>(EUIName::Skin);
    ASSERT_TRUE(list && list->m_CurrentItem);
    EXPECT_EQ(list->m_CurrentItem->m_Config->Key(), "cloth02");
    // Looks past the list's selection to the figure's skeleton: the region attached to the body
    // slot shows which outfit it really wears.
    const Attachment* shirt = list->m_Skeleton->skeleton()->FindSlot("body")->attachment().get();
    ASSERT_TRUE(shirt && shirt->region);
    EXPECT_EQ(shirt->region->name, "cloth02_body");
    ASSERT_TRUE(session_.Tap(EUIName::Skin, "Btn_Close")) << session_.error();
    ASSERT_TRUE(session_.WaitForWindow(EUIName::MainMenu, 60)) << session_.error();
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

// A player who has passed the levels that open the missions: the menu leads to them; the first mission
// is started, comes due on the wall clock while its window is closed, and is claimed once.
TEST_F(SkinsMissionsPlaythrough, AMissionIsStartedFromTheMenuAndClaimedWhenDue) {
    // Time stands still unless the test changes this variable, which the clock reads by reference.
    // Frames stepped in between therefore bring the mission no closer to its end.
    std::time_t now = 1'700'000'000;
    WallClock::SetForTests([&now] { return now; });
    Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 9);
    // Starting from no coins lets the final total be compared with the mission's reward alone.
    Prefs::SetInt(GameData::KEY_COIN, 0);
    Prefs::Save();
    ASSERT_TRUE(session_.Launch());
    ASSERT_TRUE(session_.WaitForWindow(EUIName::MainMenu, 900)) << session_.error();
    Step(200);  // the game's managers join the application object a few seconds after the start
    ASSERT_TRUE(MissionManager::Instance());
    ASSERT_TRUE(session_.Tap(EUIName::MainMenu, "Btn_Mission")) << session_.error();
    ASSERT_TRUE(session_.WaitForWindow(EUIName::Mission, 60)) << session_.error();
    Step(40);
    ASSERT_TRUE(session_.Tap(EUIName::Mission, "Btn_Start")) << session_.error();
    EXPECT_EQ(MissionManager::Instance()->GetMissionState(0), EMissionState::Doing);
    ASSERT_TRUE(session_.Tap(EUIName::Mission, "Btn_Close")) << session_.error();
    ASSERT_TRUE(session_.WaitForWindow(EUIName::MainMenu, 60)) << session_.error();

    // Moves on by exactly the mission's length, so this also tests the boundary: with a length of
    // 600 the mission must be finished at 600 seconds, not only after 601.
    now += MissionSetting::Instance()->Get(0)->Time;
    ASSERT_TRUE(session_.Tap(EUIName::MainMenu, "Btn_Mission")) << session_.error();
    ASSERT_TRUE(session_.WaitForWindow(EUIName::Mission, 60)) << session_.error();
    Step(40);
    EXPECT_EQ(MissionManager::Instance()->GetMissionState(0), EMissionState::Finish);
    ASSERT_TRUE(session_.Tap(EUIName::Mission, "Btn_Claim")) << session_.error();
    // The second tap has to fail, as otherwise the reward could be claimed twice; the coin total
    // below confirms a single payment.
    ASSERT_FALSE(session_.Tap(EUIName::Mission, "Btn_Claim")) << "the claim goes once it is used";
    Step(120);
    EXPECT_EQ(GameData::GetCoin(), MissionSetting::Instance()->Get(0)->Reward);
    EXPECT_EQ(MissionManager::Instance()->GetMissionState(0), EMissionState::Complete);
    // Completing the first mission leaves the second one ready to start.
    EXPECT_EQ(MissionManager::Instance()->GetMissionState(1), EMissionState::Start);
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
