/*
 * Runs the mission list, its cards, the reward window and the result tip against a real mission
 * manager. Tests put mission data into the store, start a manager that reads it, open a window and
 * call the button handlers directly. The manager reads the store as it starts, so data must be
 * written before StartManager. The main concern is payment: however claims, videos and double taps
 * overlap, a mission pays only once. Wall-clock time comes from a field of the fixture, while a
 * card on screen counts down by frames.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/core/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/MissionManager.h"
#include "game/meta/MissionSetting.h"
#include "game/services/AdsManager.h"
#include "game/ui/GameOverMissionTip.h"
#include "game/ui/PartMission.h"
#include "game/ui/UIMission.h"
#include "game/ui/UIMissionAward.h"
#include "WindowScene.h"

namespace sk::test {
namespace {

// The mission windows from the game's templates and mission table, on a wall clock of the test's own.
class MissionWindows : public WindowScene {
protected:
    void SetUp() override {
        WindowScene::SetUp();
        // The lambda reads a member of this fixture, so TearDown has to remove it before the
        // fixture is gone.
        WallClock::SetForTests([this] { return now_; });
        MissionSetting::ResetForTests();
        AdsManager::Init();
        EnterMenu();
        StartManager();
    }
    void TearDown() override {
        if (holder_) Object::DestroyImmediate(holder_);
        WallClock::SetForTests(nullptr);
        MissionSetting::ResetForTests();
        WindowScene::TearDown();
    }
    // The manager as the game starts it: reading what the store holds.
    MissionManager* StartManager() {
        // The old manager goes at once and not at the end of a frame, so two never exist together
        // and the new one knows only what was stored.
        if (holder_) Object::DestroyImmediate(holder_);
        holder_ = SceneObject::Create("Missions");
        SceneObject::DontDestroyOnLoad(holder_);
        return missions_ = holder_->AddComponent<MissionManager>();
    }
    UIMission* OpenList() {
        // Closing everything first makes the list build its cards anew from the manager's present
        // state.
        ui_->CloseAllWindow();
        auto* w = ui_->OpenWindow<UIMission>(EUIName::Mission);
        Frames(3);
        return w;
    }
    PartMission* Card(UIMission* w, int index) {
        // Cards are matched by the mission's Index and not by their place in the list.
        for (auto& card : w->List_Item)
            if (card && card->m_Config && card->m_Config->Index == index) return card.get();
        ADD_FAILURE() << "no card for mission " << index;
        return nullptr;
    }
    static bool Shown(const Handle<SceneObject>& o) { return o && o->activeSelf(); }
    static bool Shown(const Handle<ui::Button>& b) { return b && b->sceneObject()->activeSelf(); }
    // Prepares the native side's answer to the question whether a video is ready; the claim by
    // video depends on it.
    void VideosReady(bool ready) {
        native_->Answer("android_callaction_retstring", NQUtils::ACTION_RETSTR_ADCOLONY_IS_READY, NativeValue(ready ? "1" : "0"));
    }
    // Plays the callbacks in the order start, reward, stop. A video that was broken off sends the
    // same start and stop without the reward between them.
    static void VideoEnds(bool rewarded) {
        NQUtils::HandleActionCallback(0, "", NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_START);
        if (rewarded) NQUtils::HandleActionCallback(1, "", NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_REWARD);
        NQUtils::HandleActionCallback(0, "", NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_STOP);
    }
    std::time_t now_ = 100000;
    SceneObject* holder_ = nullptr;
    MissionManager* missions_ = nullptr;
};

TEST_F(MissionWindows, EachStateShowsItsGroupHeightAndButtons) {
    struct Row {
        EMissionState state;
        float height;
        bool start, claim, lockTip;
    };
    // Cards with a button to start or claim are 390 high; those without one shrink to 256. Only a
    // locked card leaves its lock button active, since tapping it explains why.
    const Row rows[] = {{EMissionState::Start, 390, true, false, false},
                        {EMissionState::Finish, 390, false, true, false},
                        {EMissionState::Complete, 256, false, false, false},
                        {EMissionState::Lock, 256, false, false, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.state));
        GameData::SetMissionData(r.state == EMissionState::Lock
                                     ? R"({"List_Data":[{"Index":0,"StartTime":0,"State":1}]})"
                                     : R"({"List_Data":[{"Index":0,"StartTime":0,"State":)" + std::to_string(static_cast<int>(r.state)) + "}]}");
        StartManager();
        UIMission* w = OpenList();
        // Mission 0 in the state, or (for Lock) mission 1 behind a mission 0 still running.
        PartMission* card = Card(w, r.state == EMissionState::Lock ? 1 : 0);
        EXPECT_EQ(card->m_State, r.state);
        EXPECT_FLOAT_EQ(card->Im_BG->rectTransform()->rect().height, r.height);
        EXPECT_EQ(Shown(card->Btn_Start), r.start);
        EXPECT_EQ(Shown(card->Btn_Claim), r.claim);
        EXPECT_EQ(Shown(card->Btn_ClaimVideo), r.claim);
        EXPECT_EQ(card->Btn_Lock->interactable(), r.lockTip);
    }
}

TEST_F(MissionWindows, AStartedMissionCountsDownToFinishAndItsClaimPaysOnce) {
    Prefs::SetInt(GameData::KEY_COIN, 0);
    UIMission* w = OpenList();
    PartMission* first = Card(w, 0);
    ASSERT_TRUE(first && first->m_Config);
    const int reward = first->m_Config->Reward, seconds = first->m_Config->Time;
    first->ButtonEvent_Start();
    first->ButtonEvent_Start();  // a double tap starts it once
    EXPECT_EQ(missions_->GetMissionState(0), EMissionState::Doing);
    EXPECT_EQ(missions_->GetMissionStartTime(0), now_);
    EXPECT_TRUE(Shown(first->Btn_FinishVideo));
    // 60 frames for each second plus two for the state to change: a mission of 10 s would take
    // 602. The wall clock stands still here, so the open card counts by frames.
    Frames(seconds * 60 + 2);
    EXPECT_EQ(first->m_State, EMissionState::Finish);
    EXPECT_EQ(missions_->GetMissionState(0), EMissionState::Finish);
    first->ButtonEvent_Claim();
    first->ButtonEvent_Claim();
    // The second claim found the mission no longer finished, so the coins hold one reward and not
    // two.
    EXPECT_EQ(GameData::GetCoin(), reward);
    EXPECT_EQ(missions_->GetMissionState(0), EMissionState::Complete);
    // Claiming opened the next mission and its card.
    EXPECT_EQ(missions_->GetMissionState(1), EMissionState::Start);
    EXPECT_EQ(Card(w, 1)->m_State, EMissionState::Start);
}

TEST_F(MissionWindows, AMissionThatRanOutWhileTheGameWasClosedIsClaimedOnceAfterARestart) {
    Prefs::SetInt(GameData::KEY_COIN, 10);
    OpenList();
    Card(UIMission::Instance(), 0)->ButtonEvent_Start();
    const int reward = MissionSetting::Instance()->Get(0)->Reward;
    // The game closes; it opens again after the mission's time.
    holder_ = nullptr;  // gone with the world
    Restart();
    // The restarted world needs the same preparation as in SetUp, again before the manager starts.
    WallClock::SetForTests([this] { return now_; });
    MissionSetting::ResetForTests();
    AdsManager::Init();
    // Five seconds beyond the mission's time, so it is overdue when the game opens again.
    now_ += MissionSetting::Instance()->Get(0)->Time + 5;
    EnterMenu();
    StartManager();
    // Loading alone does not finish an overdue mission; the card in the list does that when it
    // opens.
    EXPECT_EQ(missions_->GetMissionState(0), EMissionState::Doing);
    UIMission* w = OpenList();
    PartMission* card = Card(w, 0);
    EXPECT_EQ(card->m_State, EMissionState::Finish) << "due at once, stored as finished";
    VideosReady(true);
    card->ButtonEvent_ClaimVideo();
    card->ButtonEvent_Claim();  // claimed plainly while the video plays
    VideoEnds(true);            // the video's reward then finds it claimed
    Frames(1);
    // The 10 coins from the start plus one reward: the video's late reward added nothing to the
    // plain claim.
    EXPECT_EQ(GameData::GetCoin(), 10 + reward);
    // A fresh manager reads the state back, which proves that the claim was stored and not just
    // kept in memory.
    StartManager();
    EXPECT_EQ(missions_->GetMissionState(0), EMissionState::Complete);
}

TEST_F(MissionWindows, TheRewardWindowPaysTwiceForAVideoOrOnceWithoutAndOnlyOnce) {
    for (bool video : {true, false}) {
        SCOPED_TRACE(video);
        Prefs::SetInt(GameData::KEY_COIN, 0);
        GameData::SetMissionData(R"({"List_Data":[{"Index":0,"StartTime":0,"State":2}]})");
        StartManager();
        ASSERT_TRUE(UIMissionAward::CheckMissionAward());
        auto* w = ui_->GetOpenWindow<UIMissionAward>(EUIName::MissionAward);
        ASSERT_TRUE(w);
        const int reward = w->m_Config->Reward;
        if (video) {
            VideosReady(true);
            w->ButtonEvent_Video();
            VideoEnds(true);
        }
        // After the video this must add nothing, so the total stays at twice the reward; without a
        // video it is the step that pays the single reward.
        w->ButtonEvent_NoThanks();
        // 1.5 s are 90 frames, and ten more leave room for the window to close.
        Frames(100);
        EXPECT_EQ(GameData::GetCoin(), video ? 2 * reward : reward);
        EXPECT_EQ(missions_->GetMissionState(0), EMissionState::Complete);
        EXPECT_FALSE(ui_->GetOpenWindow<UIMissionAward>(EUIName::MissionAward)) << "closes 1.5 s after paying";
        // With its only finished mission paid, the check finds nothing to offer and opens no
        // window.
        EXPECT_FALSE(UIMissionAward::CheckMissionAward());
    }
}

TEST_F(MissionWindows, TheScrollTargetFollowsTheCardsBeforeTheOne) {
    struct Case {
        float s, V, C, D, target;
    };
    // The expected values fit 1 - D / (C - V), kept between 0 and 1. With C 1500, V 500 and D 500
    // that is 1 - 500 / 1000 = 0.5, and D 2000 would give -1 and is raised to 0. When C is not
    // greater than V the answer is 1, which also avoids dividing by zero in the last row.
    const Case cases[] = {{10, 500, 1500, 0, 1.f}, {10, 500, 1500, 500, 0.5f}, {10, 500, 1500, 2000, 0.f},
                          {10, 500, 400, 100, 1.f}, {10, 500, 500, 100, 1.f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(UIMission::ScrollTarget(c.s, c.V, c.C, c.D), c.target) << c.C << " " << c.D;
}

TEST_F(MissionWindows, ALockedCardTellsWhyAndChangesNothing) {
    UIMission* w = OpenList();
    PartMission* locked = Card(w, 1);
    EXPECT_EQ(locked->m_State, EMissionState::Lock);
    // The handlers are called directly, past any hidden button, so the card itself has to refuse
    // to start or claim while it is locked.
    locked->ButtonEvent_Start();
    locked->ButtonEvent_Claim();
    locked->ButtonEvent_Lock();
    EXPECT_EQ(missions_->GetMissionState(1), EMissionState::Lock);
    EXPECT_TRUE(ui_->GetOpenWindow<UIWindowBase>(EUIName::FloatingTips));
}

TEST_F(MissionWindows, TheResultTipIsNeverShown) {
    SceneObject* tip = SceneObject::Create("Tip");
    auto* component = tip->AddComponent<GameOverMissionTip>();
    Frames(2);
    // The tip switches itself off, yet it has already picked its mission, so a set config does not
    // mean that it is visible.
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_TRUE(component->m_Config);  // mission 0 waits to start
    Object::DestroyImmediate(tip);
}

}  // namespace
}  // namespace sk::test
