/*
 * Plays the native side of adverts by hand: a test asks AdsManager for a rewarded video or an
 * interstitial, sends the notices the platform would send, and checks the callbacks, the playing
 * flags and the TrackADS reports. Readiness comes from answers given to the fake native bridge,
 * time from a clock that moves only when a test moves it, and level and consent from Prefs and
 * GameData. AdsManager keeps its state in statics, so the order of requests, notices and clock
 * steps within a test matters. The placement tests need none of this and check plain arithmetic.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "game/core/NQUtils.h"
#include "game/data/GameData.h"
#include "game/services/AdsManager.h"
#include "game/services/TrackingHooks.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

class Adverts : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        // The clock reads now_ at each call, so adding to now_ is enough to let time pass. It is
        // in place before Init, so Init already runs on test time.
        WallClock::SetForTests([this] { return now_; });
        AdsManager::Init();
        // Drops the calls made during set-up, so that Plays() counts only what the test causes.
        native_->ClearCalls();
        TrackingHooks::reported.Add([this](const TrackingHooks::Call& c) {
            if (c.name == "TrackADS") reports_.push_back(c);
        });
    }
    // Builds the expected report. The three numbers are action, placement and reason of failure,
    // in this order, and reports are compared as a whole.
    static TrackingHooks::Call Ads(const char* kind, EActionType action, int origin, TrackingHooks::ADS_FAILED why) {
        return {"TrackADS", kind, {static_cast<int>(action), origin, static_cast<int>(why)}};
    }
    std::vector<TrackingHooks::Call> reports_;
    void Ready(int action, bool ready) {
        // The bridge answers in text, so readiness is "1" or "0" and not a bool.
        native_->Answer("android_callaction_retstring", action, NativeValue(ready ? "1" : "0"));
    }
    // Counts the calls of one action since the last ClearCalls().
    int Plays(int action) {
        int n = 0;
        for (int a : native_->ActionsOf("android_callaction_void")) n += a == action ? 1 : 0;
        return n;
    }
    // Goes in through the same handler for each notice. The tests send the reward with tag 1 and
    // the other notices with tag 0.
    void Notice(int tag, int action) { NQUtils::HandleActionCallback(tag, "", action); }
    std::time_t now_ = 1'000'000;
};

TEST_F(Adverts, RewardedVideoPaysOnlyWhenTheNativeSideReportsTheReward) {
    Ready(NQUtils::ACTION_RETSTR_ADCOLONY_IS_READY, true);
    // The run without a reward comes second, so a reward left over from the first video would show
    // up as a wrong true.
    for (bool rewardNotice : {true, false}) {
        std::vector<bool> closes;
        int starts = 0;
        ASSERT_TRUE(AdsManager::ShowRewardAds(ERewardVideoType::GameOverSkip, [&] { ++starts; },
                                              [&](bool r) { closes.push_back(r); }));
        EXPECT_EQ(NQUtils::GetLastRewardVideoLockKey(), "GameOverSkip");
        Notice(0, NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_START);
        EXPECT_TRUE(AdsManager::IsPlayingFreeRewardVideo);
        // The reward has to come before the stop, because the stop is what calls back with the
        // result.
        if (rewardNotice) Notice(1, NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_REWARD);
        Notice(0, NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_STOP);
        // A stray second close finds no callback left.
        Notice(0, NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_STOP);
        EXPECT_FALSE(AdsManager::IsPlayingFreeRewardVideo);
        EXPECT_EQ(starts, 1);
        // Exactly one close, carrying whether the reward was reported; the stray stop added none.
        EXPECT_EQ(closes, std::vector<bool>{rewardNotice});
    }
}

TEST_F(Adverts, RewardedVideoRefusedOfflineOrNotReadyNeverCallsBack) {
    struct Case {
        bool online, ready;
        TrackingHooks::ADS_FAILED why;
    };
    // Each case has one reason to fail: offline with a video ready, then online without one. The
    // online case is last, so the static reachability is left switched on.
    for (Case c : {Case{false, true, TrackingHooks::ADS_FAILED::NetworkNotReachable},
                   Case{true, false, TrackingHooks::ADS_FAILED::NotReady}}) {
        reports_.clear();
        Application::SetInternetReachability(c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                      : NetworkReachability::NotReachable);
        Ready(NQUtils::ACTION_RETSTR_ADCOLONY_IS_READY, c.ready);
        // The caller learns of the refusal from the return value; the reason goes only into the
        // report.
        EXPECT_FALSE(AdsManager::ShowRewardAds(ERewardVideoType::GamePlayHint, nullptr, [](bool) {}));
        EXPECT_EQ(Plays(NQUtils::ACTION_VOID_ADCOLONY_PLAY_VIDEO), 0);
        EXPECT_EQ(reports_, (std::vector<TrackingHooks::Call>{
                                Ads("rewardedVideo", EActionType::Fail, static_cast<int>(ERewardVideoType::GamePlayHint), c.why)}));
    }
}

TEST_F(Adverts, InterstitialKeepsToItsStartLevelCooldownAndReadiness) {
    Ready(NQUtils::ACTION_RETSTR_INTERSTITIAL_READY, true);
    // The cooldown is applied with consent to adverts, so this must be given for the 22 second
    // case to be refused.
    GameData::SetGDPR_ADS(true);
    GameData::SetGDPR_Analytics(true);
    struct Case {
        int level;
        int secondsSinceLast;
        bool shown;
        bool closedAtOnce;
    };
    // Level 3 is the first with interstitials, and 23 seconds the first moment at which the next
    // may show: 22 is refused, 23 is not.
    const Case cases[] = {
        {2, 100, false, false},  // below the start level: nothing at all
        {3, 22, false, true},    // still cooling down
        {3, 23, true, false},
    };
    for (const Case& c : cases) {
        Prefs::SetInt(GameData::KEY_LEVEL_INDEX, c.level);
        // The reset starts the cooldown at the present time and the clock moves after it, so
        // secondsSinceLast is exactly the time waited. In the other order it would be 0 in each
        // case.
        AdsManager::ResetChartBoost();
        now_ += c.secondsSinceLast;
        native_->ClearCalls();
        int starts = 0, closes = 0;
        AdsManager::ShowChartBoost(EInterstitialType::GameWin, [&] { ++starts; }, [&] { ++closes; });
        EXPECT_EQ(Plays(NQUtils::ACTION_VOID_CHARTBOOST), c.shown ? 1 : 0) << c.level << " " << c.secondsSinceLast;
        // A request refused by the cooldown still calls the close callback, so a caller waiting on
        // it can go on. Below the start level neither callback runs.
        EXPECT_EQ(closes, c.closedAtOnce ? 1 : 0) << c.level << " " << c.secondsSinceLast;
        if (c.shown) {
            // From notice 119 on the interstitial counts as playing, and notice 120 ends it and
            // runs the close callback.
            Notice(0, 119);
            EXPECT_TRUE(AdsManager::IsPlayingInterstitial);
            // A second request while one shows is closed at once.
            int otherCloses = 0;
            AdsManager::ShowChartBoost(EInterstitialType::GameFail, nullptr, [&] { ++otherCloses; });
            EXPECT_EQ(otherCloses, 1);
            Notice(0, 120);
            EXPECT_EQ(starts, 1);
            // Still 1: the refused second request closed its own callback and left that of the
            // first in place.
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
    // No time has passed since the reset, so with the cooldown in force this would be refused.
    AdsManager::ShowChartBoost(EInterstitialType::GameWin, nullptr, nullptr);
    EXPECT_EQ(Plays(NQUtils::ACTION_VOID_CHARTBOOST), 1);
}


TEST_F(Adverts, EveryInterstitialAndVideoOutcomeIsReportedWithItsPlacement) {
    using F = TrackingHooks::ADS_FAILED;
    Ready(NQUtils::ACTION_RETSTR_INTERSTITIAL_READY, true);
    Ready(NQUtils::ACTION_RETSTR_ADCOLONY_IS_READY, true);
    Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 4);
    now_ += 100;
    AdsManager::ShowChartBoost(EInterstitialType::GameWin, nullptr, nullptr);
    Notice(0, 119);
    Notice(0, 120);
    // The clock has not moved since the last one was shown, so the cooldown is the reason
    // reported.
    AdsManager::ShowChartBoost(EInterstitialType::GamePlayReplay, nullptr, nullptr);  // cooling down
    // Takes the next request past the cooldown, so that only the missing readiness can refuse it.
    now_ += 100;
    Ready(NQUtils::ACTION_RETSTR_INTERSTITIAL_READY, false);
    AdsManager::ShowChartBoost(EInterstitialType::GameFail, nullptr, nullptr);
    ASSERT_TRUE(AdsManager::ShowRewardAds(ERewardVideoType::MissionFinish, nullptr, [](bool) {}));
    Notice(0, NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_START);
    // No reward notice came before this stop, so the video is reported as Fail with UserCancel and
    // not as Finish.
    Notice(0, NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_STOP);
    // The interstitial placements are written as plain numbers, so renumbering the enum would fail
    // here instead of quietly changing the reports.
    const int win = 1, replay = 3, fail = 2, mission = static_cast<int>(ERewardVideoType::MissionFinish);
    EXPECT_EQ(reports_, (std::vector<TrackingHooks::Call>{
                            Ads("interstitial", EActionType::Play, win, F::None),
                            Ads("interstitial", EActionType::Finish, win, F::None),
                            Ads("interstitial", EActionType::Fail, replay, F::Cooldown),
                            Ads("interstitial", EActionType::Fail, fail, F::NotReady),
                            Ads("rewardedVideo", EActionType::Play, mission, F::None),
                            Ads("rewardedVideo", EActionType::Fail, mission, F::UserCancel),
                        }));
}

// One report per click, of the kind the native click names, with the placement last asked for.
TEST_F(Adverts, EachClickIsReportedOnceByItsKind) {
    Ready(NQUtils::ACTION_RETSTR_ADCOLONY_IS_READY, true);
    AdsManager::ShowRewardAds(ERewardVideoType::HeroUnlock, nullptr, nullptr);
    Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 4);
    // The interstitial below is refused, yet its placement is remembered: the later click on an
    // interstitial is reported with GameInPlay.
    Ready(NQUtils::ACTION_RETSTR_INTERSTITIAL_READY, false);
    AdsManager::ShowChartBoost(EInterstitialType::GameInPlay, nullptr, nullptr);
    AdsManager::m_CrossType = ECrossType::Over;
    // Any number will do here, as the report passes it on unchanged.
    AdsManager::m_NativeType = static_cast<ENativeType>(7);
    struct Case {
        int action;
        const char* kind;  // null: nothing reported
        int origin;
    };
    // A banner click is expected with placement 1, the other kinds with the one set above. Actions
    // 5, 0 and -3 name no kind and must add no report.
    const Case cases[] = {
        {1, "banner", 1},
        {2, "interstitial", static_cast<int>(EInterstitialType::GameInPlay)},
        {3, "rewardedVideo", static_cast<int>(ERewardVideoType::HeroUnlock)},
        {4, "showCross", static_cast<int>(ECrossType::Over)},
        {5, nullptr, 0},
        {6, "native", 7},
        {0, nullptr, 0},
        {-3, nullptr, 0},
    };
    for (const Case& c : cases) {
        // Also drops the reports of the two requests above before the first click.
        reports_.clear();
        NQUtils::onAdsClick.Raise(c.action);
        std::vector<TrackingHooks::Call> expected;
        if (c.kind) expected.push_back(Ads(c.kind, EActionType::Click, c.origin, TrackingHooks::ADS_FAILED::None));
        EXPECT_EQ(reports_, expected) << c.action;
    }
}

// x is the anchored x over the canvas width plus one half, y the anchored y over the canvas height
// with nothing added. For 250, -500 on 1000 by 2000 that is 0.25 + 0.5 = 0.75 and -0.25. The width
// is the distance from a to b, the height that from a to c: 620 - 100 = 520 and 900 - 600 = 300.
TEST(AdvertViews, FeedViewPlacement) {
    struct Case {
        Vector2 canvas, anchored, a, b, c;
        AdsManager::ViewRect expected;
    };
    const Case cases[] = {
        {{720, 1280}, {0, 0}, {100, 900}, {620, 900}, {100, 600}, {0.5f, 0.f, 520, 300, 0}},
        {{720, 1280}, {-360, 640}, {0, 1280}, {720, 1280}, {0, 1000}, {0.f, 0.5f, 720, 280, 0}},
        // c above a: the height is still the distance.
        {{1000, 2000}, {250, -500}, {10, 10}, {110, 10}, {10, 60}, {0.75f, -0.25f, 100, 50, 0}},
        // A canvas of no size gives the corner, never infinity.
        {{0, 0}, {10, 10}, {0, 0}, {50, 0}, {0, 20}, {0.f, 0.f, 50, 20, 0}},
    };
    for (const Case& c : cases) {
        AdsManager::ViewRect r = AdsManager::NativeViewRect(c.canvas, c.anchored, c.a, c.b, c.c);
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
        EXPECT_FLOAT_EQ(r.rotation, 0.f);
    }
}

// The size is multiplied by the scale, the viewport position passes through, and the angle changes
// its sign: 300 by 200 at 1.5 gives 450 by 300, and 30 gives -30. The angle is not wrapped, so 350
// stays -350 and does not become 10.
TEST(AdvertViews, CrossPromotionPlacement) {
    struct Case {
        Vector2 size;
        float scale;
        Vector2 viewport;
        float eulerZ;
        AdsManager::ViewRect expected;
    };
    const Case cases[] = {
        {{300, 200}, 1.f, {0.5f, 0.5f}, 0.f, {0.5f, 0.5f, 300, 200, 0}},
        {{300, 200}, 1.5f, {0.25f, 0.9f}, 30.f, {0.25f, 0.9f, 450, 300, -30}},
        {{100, 100}, 0.5f, {0.f, 1.f}, 350.f, {0.f, 1.f, 50, 50, -350}},
    };
    for (const Case& c : cases) EXPECT_EQ(AdsManager::CrossViewRect(c.size, c.scale, c.viewport, c.eulerZ), c.expected);
}

TEST_F(Adverts, TheSceneLoadActionRunsOnceAfterTheNextLoad) {
    SceneObject::Create("Adverts")->AddComponent<AdsManager>();
    int runs = 0;
    AdsManager::OnSceneLoadAds = [&] { ++runs; };
    // Lets the component start; a frame without a scene load must not run the action.
    Frames(1);
    EXPECT_EQ(runs, 0);
    SceneManager::sceneLoaded.Raise(nullptr, LoadSceneMode::Single);
    // The action was cleared by the first load, so a second one finds nothing to run.
    SceneManager::sceneLoaded.Raise(nullptr, LoadSceneMode::Single);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(AdsManager::OnSceneLoadAds);
}

}  // namespace
}  // namespace sk::test
