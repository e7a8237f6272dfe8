#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/WallClock.h"
#include "game/core/NQUtils.h"
#include "game/data/GameData.h"
#include "game/services/AdsManager.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

class Adverts : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        WallClock::SetForTests([this] { return now_; });
        AdsManager::Init();
        native_->ClearCalls();
    }
    void Ready(int action, bool ready) {
        native_->Answer("android_callaction_retstring", action, NativeValue(ready ? "1" : "0"));
    }
    int Plays(int action) {
        int n = 0;
        for (int a : native_->ActionsOf("android_callaction_void")) n += a == action ? 1 : 0;
        return n;
    }
    void Notice(int tag, int action) { NQUtils::HandleActionCallback(tag, "", action); }
    std::time_t now_ = 1'000'000;
};

TEST_F(Adverts, RewardedVideoPaysOnlyWhenTheNativeSideReportsTheReward) {
    Ready(NQUtils::ACTION_RETSTR_ADCOLONY_IS_READY, true);
    for (bool rewardNotice : {true, false}) {
        std::vector<bool> closes;
        int starts = 0;
        ASSERT_TRUE(AdsManager::ShowRewardAds(ERewardVideoType::GameOverSkip, [&] { ++starts; },
                                              [&](bool r) { closes.push_back(r); }));
        EXPECT_EQ(NQUtils::GetLastRewardVideoLockKey(), "GameOverSkip");
        Notice(0, NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_START);
        EXPECT_TRUE(AdsManager::IsPlayingFreeRewardVideo);
        if (rewardNotice) Notice(1, NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_REWARD);
        Notice(0, NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_STOP);
        // A stray second close finds no callback left.
        Notice(0, NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_STOP);
        EXPECT_FALSE(AdsManager::IsPlayingFreeRewardVideo);
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(closes, std::vector<bool>{rewardNotice});
    }
}

TEST_F(Adverts, RewardedVideoRefusedOfflineOrNotReadyNeverCallsBack) {
    struct Case {
        bool online, ready;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        Application::SetInternetReachability(c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                      : NetworkReachability::NotReachable);
        Ready(NQUtils::ACTION_RETSTR_ADCOLONY_IS_READY, c.ready);
        EXPECT_FALSE(AdsManager::ShowRewardAds(ERewardVideoType::GamePlayHint, nullptr, [](bool) {}));
        EXPECT_EQ(Plays(NQUtils::ACTION_VOID_ADCOLONY_PLAY_VIDEO), 0);
        EXPECT_EQ(log_.Count(LogKind::Warning), 1) << log_.Dump();
        log_.Clear();
    }
}

TEST_F(Adverts, InterstitialKeepsToItsStartLevelCooldownAndReadiness) {
    Ready(NQUtils::ACTION_RETSTR_INTERSTITIAL_READY, true);
    GameData::SetGDPR_ADS(true);
    GameData::SetGDPR_Analytics(true);
    struct Case {
        int level;
        int secondsSinceLast;
        bool shown;
        bool closedAtOnce;
    };
    const Case cases[] = {
        {2, 100, false, false},  // below the start level: nothing at all
        {3, 22, false, true},    // still cooling down
        {3, 23, true, false},
    };
    for (const Case& c : cases) {
        Prefs::SetInt(GameData::KEY_LEVEL_INDEX, c.level);
        AdsManager::ResetChartBoost();
        now_ += c.secondsSinceLast;
        native_->ClearCalls();
        int starts = 0, closes = 0;
        AdsManager::ShowChartBoost(EInterstitialType::GameWin, [&] { ++starts; }, [&] { ++closes; });
        EXPECT_EQ(Plays(NQUtils::ACTION_VOID_CHARTBOOST), c.shown ? 1 : 0) << c.level << " " << c.secondsSinceLast;
        EXPECT_EQ(closes, c.closedAtOnce ? 1 : 0) << c.level << " " << c.secondsSinceLast;
        if (c.shown) {
            Notice(0, 119);
            EXPECT_TRUE(AdsManager::IsPlayingInterstitial);
            // A second request while one shows is closed at once.
            int otherCloses = 0;
            AdsManager::ShowChartBoost(EInterstitialType::GameFail, nullptr, [&] { ++otherCloses; });
            EXPECT_EQ(otherCloses, 1);
            Notice(0, 120);
            EXPECT_EQ(starts, 1);
            EXPECT_EQ(closes, 1);
            EXPECT_FALSE(AdsManager::IsPlayingInterstitial);
        }
    }
}

TEST_F(Adverts, WithoutConsentTheCooldownDoesNotApply) {
    Ready(NQUtils::ACTION_RETSTR_INTERSTITIAL_READY, true);
    Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 5);
    GameData::SetGDPR_ADS(false);
    AdsManager::ResetChartBoost();
    AdsManager::ShowChartBoost(EInterstitialType::GameWin, nullptr, nullptr);
    EXPECT_EQ(Plays(NQUtils::ACTION_VOID_CHARTBOOST), 1);
}

}  // namespace
}  // namespace sk::test
