/*
 * Runs the result window in real level scenes and checks coins, countdown, videos, interstitials,
 * prompts and the way to the next level. A test calls AtLevel first, which loads the scene and
 * builds a fresh UI root, then OpenResult, and then presses buttons or sends the notices the
 * native side would send. Outcomes are read from the saved balance and progress, the recorded
 * native calls, the number of loading windows and the start type left in UIGamePlay. Tests with
 * several rounds destroy the root and null it before the next AtLevel. A second fixture adds a
 * skin manager for the outfit progress.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "game/core/NQUtils.h"
#include "game/data/GameData.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/meta/SkinManager.h"
#include "game/meta/SkinSetting.h"
#include "game/services/AdsManager.h"
#include "game/sound/Common.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPreloading.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

using StartType = QuillhollowHelper::LevelStartType;

// The game's own result window over its own UI root, in a level scene of the game.
class GameOverWindow : public GameWorld {
protected:
    // The current level, the level table, the start type and the time scale are static, so they
    // are reset here as well as in TearDown.
    void SetUp() override {
        GameWorld::SetUp();
        UseGameAssets();
        UIGamePlay::ResetForTests();
        GameManager::ResetForTests();
        LevelSetting::ResetForTests();
        AdsManager::Init();
        Time::setTimeScale(1.f);
    }
    void TearDown() override {
        // The window goes first, while the managers it uses are still in place. A test that
        // destroyed the root itself has set root_ to null, so it is not destroyed twice.
        if (root_) Object::DestroyImmediate(root_);
        UIGamePlay::ResetForTests();
        GameManager::ResetForTests();
        LevelSetting::ResetForTests();
        Time::setTimeScale(1.f);
        GameWorld::TearDown();
    }
    // Plays the level at list position `index` (its scene loaded, the saved progress up to it).
    void AtLevel(int index) {
        auto levels = LevelSetting::Instance()->Levels();
        ASSERT_LT(index, static_cast<int>(levels.size()));
        // Set before the load, because the level's own entry names the scene, and before a result
        // window opens, because that window reads its money from it.
        GameManager::CurrentLevel = levels[static_cast<std::size_t>(index)];
        Prefs::SetInt(GameData::KEY_LEVEL_INDEX, index);
        ASSERT_TRUE(SceneManager::LoadNow(GameManager::CurrentLevel->SceneName())) << log_.Dump();
        ASSERT_TRUE(GameManager::Instance());
        root_ = Resources::Load<ObjectTemplate>("UI/UIRoot")->Instantiate();
        ASSERT_TRUE(UIManager::Instance());
        ui_ = UIManager::Instance();
        // Cleared last, so that building the scene and the UI does not count: native calls and
        // errors are counted from the latest AtLevel on.
        native_->ClearCalls();
        log_.Clear();
    }
    // Open runs inside the opening callback, so the window is already filled in when this returns,
    // before a frame has run. The outfit tests pass updateLevelIndex as true for a first win and
    // false for a replay.
    UIGameOver* OpenResult(bool win, bool updateLevelIndex = false) {
        return ui_->OpenWindow<UIGameOver>(EUIName::GameOver, [=](UIGameOver* w) { w->Open(win, updateLevelIndex); });
    }
    // Null means that either the path or the button on it is missing; Press turns that into a
    // failure naming the path.
    static ui::Button* ButtonAt(UIGameOver* w, const std::string& path) {
        Transform* t = w->transform()->Find(path);
        return t ? t->sceneObject()->GetComponent<ui::Button>() : nullptr;
    }
    // Triggers the button directly, without a pointer or a hit test. That lets a test press
    // several buttons within one frame, even while the window is closing.
    static void Press(UIGameOver* w, const std::string& path) {
        ui::Button* b = ButtonAt(w, path);
        ASSERT_TRUE(b) << path;
        b->Press();
    }
    // Counts by name over the window list, since fetching the open loading window returns one and
    // could not show that a second was opened. Empty entries are skipped.
    int Loadings() const {
        int n = 0;
        for (auto& w : ui_->List_Window) n += w && w->sceneObject()->name() == "Preloading" ? 1 : 0;
        return n;
    }
    UIPreloading* Loading() const { return ui_->GetOpenWindow<UIPreloading>(EUIName::Preloading); }
    // The coin bar's template is not part of this content yet; every other error counts.
    // The game's texts do not hold the advert manager's refusal tip "1032" yet either.
    int Errors() const {
        return log_.Count(LogKind::Error) - log_.Count(LogKind::Error, {"UI/Unit/PlayerInfo"}) -
               log_.Count(LogKind::Error, {"Localization Lost", "1032"});
    }

    // Sets the reply to the question whether a video is available, so it has to come before the
    // press that asks.
    void VideosReady(bool ready) {
        native_->Answer("android_callaction_retstring", NQUtils::ACTION_RETSTR_ADCOLONY_IS_READY, NativeValue(ready ? "1" : "0"));
    }
    void InterstitialsReady(bool ready) {
        native_->Answer("android_callaction_retstring", NQUtils::ACTION_RETSTR_INTERSTITIAL_READY, NativeValue(ready ? "1" : "0"));
    }
    static void Notice(int tag, int action) { NQUtils::HandleActionCallback(tag, "", action); }
    // The native side plays the video through; `rewarded` says whether it reports the reward.
    static void VideoEnds(bool rewarded) {
        // The reward is reported before the stop. A stop without it counts as a cancelled video,
        // after which the coin cursor or the countdown goes on from where it was.
        Notice(0, NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_START);
        if (rewarded) Notice(1, NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_REWARD);
        Notice(0, NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_STOP);
    }
    // Counts the requests of one kind since the recorded calls were last cleared.
    int NativeCalls(int action) const {
        int n = 0;
        for (int a : native_->ActionsOf("android_callaction_void")) n += a == action ? 1 : 0;
        return n;
    }
    // Steps frames until the swinging cursor points at `multiplier`.
    bool SwingTo(UIGameOver* w, int multiplier) {
        // The multiplier follows the cursor from frame to frame, so it can only be waited for.
        // Giving up after 240 frames returns false where the loop would otherwise run forever.
        for (int i = 0; i < 240; ++i) {
            Frames(1);
            if (w->m_CoinMultiply == multiplier) return true;
        }
        return false;
    }

    SceneObject* root_ = nullptr;
    UIManager* ui_ = nullptr;
};

TEST(GameOverMultiplier, FollowsTheCursorsTiltFromStraightUp) {
    struct Case {
        float degrees;
        int multiplier;
    };
    // The pairs close in on both limits: between 25.5 and 25.6 degrees the offer drops from 4 to
    // 3, and between 63.5 and 63.6 from 3 to 2.
    for (Case c : {Case{0.f, 4}, Case{25.5f, 4}, Case{25.6f, 3}, Case{63.5f, 3}, Case{63.6f, 2}, Case{90.f, 2}})
        EXPECT_EQ(UIGameOver::MultiplierForAngle(c.degrees), c.multiplier) << c.degrees;
}

// Coins offered and paid saturate at the largest balance and never go below zero.
TEST(GameOverCoins, MoneyTimesMultiplierSaturates) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int money, multiplier, coins;
    };
    // 536870911 x 4 = 2147483644 still fits below the int limit of 2147483647. One more gives
    // 2147483648, one too many, and is held at the limit, while a negative product becomes 0.
    for (Case c : {Case{50, 3, 150}, Case{0, 4, 0}, Case{kMax, 1, kMax}, Case{kMax, 4, kMax}, Case{536870911, 4, 2147483644},
                   Case{536870912, 4, kMax}, Case{-100, 4, 0}, Case{std::numeric_limits<int>::min(), 4, 0}})
        EXPECT_EQ(UIGameOver::CoinsTimes(c.money, c.multiplier), c.coins) << c.money << " x" << c.multiplier;
}

TEST_F(GameOverWindow, TheLargestMoneyAndANegativeOneKeepTheBalanceInRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int money, balance;
        std::string offered;
        int paid, afterVideo;
    };
    // With the largest money the balance of 10 rises to the limit and stays there after the video.
    // With -100 the offer is 0, so the balance of 10 is neither raised nor lowered.
    const Case cases[] = {
        {kMax, 10, std::to_string(kMax), kMax, kMax},
        {-100, 10, "0", 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        AtLevel(2);
        // The level entry belongs to the shared table, so its own money is remembered and put back
        // at the end of the round.
        const int money = GameManager::CurrentLevel->Money;
        GameManager::CurrentLevel->Money = c.money;
        Prefs::SetInt(GameData::KEY_COIN, c.balance);
        auto* w = OpenResult(true, true);
        ASSERT_TRUE(w);
        // Before the first frame the label holds the opening offer without a plus sign; it gains
        // the sign once the cursor moves.
        EXPECT_EQ(w->Label_MoreCoin->text, c.offered);
        Frames(1);
        EXPECT_EQ(GameData::GetCoin(), c.paid);
        ASSERT_TRUE(SwingTo(w, 4));
        EXPECT_EQ(w->Label_MoreCoin->text, "+" + c.offered);
        VideosReady(true);
        Press(w, "Root_Win/Panel/Btn_MoreCoin");
        VideoEnds(true);
        Frames(2);
        EXPECT_EQ(GameData::GetCoin(), c.afterVideo);
        GameManager::CurrentLevel->Money = money;
        Object::DestroyImmediate(root_);
        root_ = nullptr;
    }
    EXPECT_EQ(Errors(), 0) << log_.Dump();
}

TEST_F(GameOverWindow, TheSwingingCursorOffersEveryMultiplierInTurn) {
    AtLevel(1);
    const int money = GameManager::CurrentLevel->Money;
    auto* w = OpenResult(true);
    ASSERT_TRUE(w);
    // The window opens with the cursor upright, so the first offer is four times the level's
    // money.
    EXPECT_EQ(w->Label_MoreCoin->text, std::to_string(money * 4));
    Frames(1);  // the clip poses the cursor from this frame on
    std::vector<int> seen;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        ASSERT_EQ(w->Label_MoreCoin->text, "+" + std::to_string(money * w->m_CoinMultiply));
        // Notes a multiplier only when it differs from the last one, so the many frames spent in
        // one zone count once.
        if (seen.empty() || seen.back() != w->m_CoinMultiply) seen.push_back(w->m_CoinMultiply);
    }
    // One swing from side to side passes x2, x3, x4, x3, x2.
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 5), (std::vector<int>{2, 3, 4, 3, 2}));
    EXPECT_EQ(Errors(), 0) << log_.Dump();
}

TEST_F(GameOverWindow, AWinPaysTheLevelAndARewardedVideoPaysTheMultiplierMore) {
    // The three outcomes are a video watched to the reward, one stopped early, and one that was
    // not available when the button was pressed.
    enum class Video { Rewarded, Cancelled, Refused };
    for (Video video : {Video::Rewarded, Video::Cancelled, Video::Refused}) {
        SCOPED_TRACE(static_cast<int>(video));
        AtLevel(2);
        // Starting from nothing makes the sums plain: after the window opens the balance is the
        // level's money, and after a reward at x3 it is money + 3 * money.
        Prefs::SetInt(GameData::KEY_COIN, 0);
        const int money = GameManager::CurrentLevel->Money;
        std::vector<std::optional<Vector3>> flights;
        // The listener refers to a vector local to this round, so it has to be removed before the
        // round ends.
        auto token = GameData::OnCoinUpdate.Add([&](int, std::optional<Vector3> from) { flights.push_back(from); });
        auto* w = OpenResult(true, true);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->Root_Win->activeSelf());
        EXPECT_FALSE(w->Root_Lose->activeSelf());
        // This fixture creates no skin manager, and the outfit progress stays hidden.
        EXPECT_FALSE(w->Im_SkinProgress->transform()->parent()->sceneObject()->activeSelf());
        EXPECT_EQ(w->Label_Coin->text, std::to_string(money));
        EXPECT_EQ(GameData::GetCoin(), money) << "saved as the window opens";
        // Saving and showing are separate steps: the balance is already right here, but listeners
        // hear of it only in the frame that follows.
        EXPECT_TRUE(flights.empty()) << "the coins fly at the end of the frame";
        Frames(1);
        EXPECT_EQ(GameData::GetCoin(), money);
        ASSERT_EQ(flights.size(), 1u);
        EXPECT_EQ(flights[0], w->Label_Coin->transform()->position());

        // Holds the cursor at a known multiplier; the press below stops it there, so the reward is
        // worked out with 3.
        ASSERT_TRUE(SwingTo(w, 3));
        VideosReady(video != Video::Refused);
        Press(w, "Root_Win/Panel/Btn_MoreCoin");
        EXPECT_FALSE(w->CoinCursor->isPlaying());
        // A refused video never starts, so there are no notices to send for it.
        if (video != Video::Refused) VideoEnds(video == Video::Rewarded);
        Frames(30);
        EXPECT_EQ(GameData::GetCoin(), video == Video::Rewarded ? money + 3 * money : money);
        // The button goes away only once the reward is paid, so it cannot be collected a second
        // time. The cursor swings again only after a cancelled video; after a refusal it stays
        // where it stopped.
        EXPECT_EQ(w->Btn_MoreCoin->sceneObject()->activeSelf(), video != Video::Rewarded);
        EXPECT_EQ(w->CoinCursor->isPlaying(), video == Video::Cancelled);
        if (video == Video::Rewarded) {
            ASSERT_EQ(flights.size(), 2u);
            EXPECT_EQ(flights[1], w->Btn_MoreCoin->transform()->position());
        }
        if (video == Video::Refused) {
            EXPECT_EQ(w->m_CoinMultiply, 3) << "the stopped cursor keeps its multiplier";
        }
        GameData::OnCoinUpdate.Remove(token);
        Object::DestroyImmediate(root_);
        root_ = nullptr;
    }
    EXPECT_EQ(Errors(), 0) << log_.Dump();
}

TEST_F(GameOverWindow, ALossOffersTheHintWhenTheLevelHasOneAndTheSkipOtherwise) {
    for (bool hint : {true, false}) {
        SCOPED_TRACE(hint);
        AtLevel(1);
        // A level has a hint when its manager holds a hint root, which has to be set before the
        // window opens and reads it. The next round loads the scene again, so the root does not
        // carry over.
        if (hint) GameManager::Instance()->HintRoot = SceneObject::Create("Hints");
        auto* w = OpenResult(false);
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->Root_Win->activeSelf());
        EXPECT_TRUE(w->Root_Lose->activeSelf());
        EXPECT_EQ(w->b_ShowHint, hint);
        EXPECT_EQ(w->Btn_Hint->sceneObject()->activeSelf(), hint);
        EXPECT_EQ(w->Btn_Skip->sceneObject()->activeSelf(), !hint);
        SceneObject* block = w->transform()->Find("Root_Lose/Panel/HintLightBlock")->sceneObject();
        EXPECT_EQ(block->activeSelf(), hint);
        Object::DestroyImmediate(root_);
        root_ = nullptr;
    }
    EXPECT_EQ(Errors(), 0) << log_.Dump();
}

TEST_F(GameOverWindow, TheHintLightFliesToTheHintButtonAndWaitsDuringAVideo) {
    AtLevel(1);
    GameManager::Instance()->HintRoot = SceneObject::Create("Hints");
    auto* w = OpenResult(false);
    Transform* light = w->HintLightTrans.get();
    ASSERT_TRUE(light);
    EXPECT_EQ(light->parent(), w->transform()) << "moved under the window's root at once";
    // Taken after the light was moved under the window's root, so the distance below measures the
    // flight and not the change of parent.
    const Vector3 start = light->position();
    Frames(60 + 18);  // the light shows, then is part-way there
    const Vector3 midway = light->position();
    EXPECT_GT(Vector3::Distance(midway, start), 1.f);
    EXPECT_NEAR(light->sceneObject()->GetComponent<ui::Image>()->color.a, 1.f, 1e-4f) << "shown by the window's clip";
    VideosReady(true);
    Press(w, "Root_Lose/Panel/Btn_Hint");
    // One flag holds both the flight of the light and the countdown, and both have to stand still
    // for the 120 frames below.
    EXPECT_TRUE(w->b_PauseCountDown);
    const std::string seconds = w->Label_CountDown->text;
    Frames(120);
    EXPECT_EQ(light->position(), midway);
    EXPECT_EQ(w->Label_CountDown->text, seconds);
    // Without the reward the window stays open, and light and countdown go on.
    VideoEnds(false);
    EXPECT_FALSE(w->b_PauseCountDown);
    Frames(60);
    // On arrival the light becomes a child of the hint button, whose own animation is playing by
    // then.
    EXPECT_EQ(light->parent(), w->Btn_Hint->transform());
    EXPECT_LT(Vector3::Distance(light->position(), w->LightEndTrans->position()), 20.f);
    EXPECT_TRUE(w->Btn_Hint->GetComponent<Animation>()->isPlaying());
    EXPECT_EQ(Loadings(), 0);
    EXPECT_EQ(Errors(), 0) << log_.Dump();
}

TEST_F(GameOverWindow, TheCountdownReplaysTheLevelAfterTenSeconds) {
    AtLevel(1);
    auto* w = OpenResult(false);
    EXPECT_EQ(w->Label_CountDown->text, "10");
    EXPECT_FLOAT_EQ(w->Im_CountDown->fillAmount, 1.f);
    // After 9.5 of the 10 seconds half a second is left: the label rounds it up to "1", and the
    // ring is at 0.5 / 10 = 0.05.
    Frames(9 * 60 + 30);
    EXPECT_EQ(w->Label_CountDown->text, "1");
    EXPECT_NEAR(w->Im_CountDown->fillAmount, 0.05f, 0.01f);
    EXPECT_EQ(Loadings(), 0);
    // Takes the total to 610 frames, a little over ten seconds, so the replay must have started.
    Frames(40);
    ASSERT_EQ(Loadings(), 1);
    EXPECT_EQ(Loading()->loadConfig, GameManager::CurrentLevel);
    EXPECT_EQ(UIGamePlay::GameLevelStartType, StartType::FailAutoReplay);
    EXPECT_EQ(ui_->GetOpenWindow<UIGameOver>(EUIName::GameOver), w) << "the scene load closes it";
    // The window is still open after the countdown ran out, so this makes sure that it does not
    // fire once more.
    Frames(20);
    EXPECT_EQ(Loadings(), 1);
    EXPECT_EQ(Errors(), 0) << log_.Dump();
}

TEST_F(GameOverWindow, TheCountdownWaitsForAVideoAndForThePausedGame) {
    enum class Pause { Video, TimeScale };
    for (Pause pause : {Pause::Video, Pause::TimeScale}) {
        SCOPED_TRACE(static_cast<int>(pause));
        AtLevel(1);
        auto* w = OpenResult(false);
        // Lets one second pass first, so that a countdown which started over after the pause would
        // be told from one that went on.
        Frames(60);
        if (pause == Pause::Video) {
            VideosReady(true);
            Press(w, "Root_Lose/Panel/Btn_Skip");
        } else {
            // Freezes the game the way an interstitial does; tapping the mask is what ends it.
            UIGameOver::SetTimeScale(true);
        }
        Frames(1);
        const std::string seconds = w->Label_CountDown->text;
        const float fill = w->Im_CountDown->fillAmount;
        // Fifteen seconds are longer than the whole countdown, so one that kept running would have
        // opened the loading window.
        Frames(15 * 60);
        EXPECT_EQ(w->Im_CountDown->fillAmount, fill);
        EXPECT_EQ(w->Label_CountDown->text, seconds);
        EXPECT_EQ(Loadings(), 0);
        if (pause == Pause::Video) VideoEnds(false);
        else Press(w, "Btn_TimeScaleMask");
        Frames(8 * 60);
        EXPECT_EQ(Loadings(), 0) << "nine seconds were left";
        // About one second is left at this point, and the loop allows two.
        for (int i = 0; i < 120 && Loadings() == 0; ++i) Frames(1);
        EXPECT_EQ(Loadings(), 1);
        EXPECT_EQ(UIGamePlay::GameLevelStartType, StartType::FailAutoReplay);
        Object::DestroyImmediate(root_);
        root_ = nullptr;
    }
    EXPECT_EQ(Errors(), 0) << log_.Dump();
}

TEST_F(GameOverWindow, RewardedSkipPassesTheLevelAndRewardedHintReplaysIt) {
    for (bool hint : {false, true}) {
        SCOPED_TRACE(hint);
        AtLevel(1);
        if (hint) GameManager::Instance()->HintRoot = SceneObject::Create("Hints");
        auto* w = OpenResult(false);
        VideosReady(true);
        Press(w, hint ? "Root_Lose/Panel/Btn_Hint" : "Root_Lose/Panel/Btn_Skip");
        EXPECT_EQ(NativeCalls(NQUtils::ACTION_VOID_ADCOLONY_PLAY_VIDEO), 1);
        // The key records what the reward is for, so the same reward notice leads to the skip in
        // one round and to the hint in the other.
        EXPECT_EQ(NQUtils::GetLastRewardVideoLockKey(), hint ? "GameOverHint" : "GameOverSkip");
        VideoEnds(true);
        EXPECT_TRUE(w->isClosing());
        ASSERT_EQ(Loadings(), 1);
        // Both rewards end in a loading window, but the hint replays the same level with the
        // progress still at 1, while the skip first moves the progress from 1 to 2.
        EXPECT_EQ(UIGamePlay::GameLevelStartType, hint ? StartType::GameOverHintReplay : StartType::FailSkip);
        if (hint) {
            EXPECT_EQ(Loading()->loadConfig, GameManager::CurrentLevel);
            EXPECT_EQ(GameData::GetLevelIndex(), 1);
        } else {
            EXPECT_EQ(Loading()->loadConfig, nullptr) << "the saved current level, now the next one";
            EXPECT_EQ(GameData::GetLevelIndex(), 2);
            EXPECT_EQ(GameData::GetLevelLastPlay(), 2);
        }
        Frames(1);
        EXPECT_FALSE(ui_->GetOpenWindow<UIGameOver>(EUIName::GameOver));
        Object::DestroyImmediate(root_);
        root_ = nullptr;
        // Clears the static start type, so that the next round cannot pass on the value left by
        // this one.
        UIGamePlay::ResetForTests();
    }
    EXPECT_EQ(Errors(), 0) << log_.Dump();
}

TEST_F(GameOverWindow, TheNotificationAndRatingPromptsComeOncePerInstall) {
    struct Case {
        int level;
        bool win;
        int notifications, ratings;
    };
    // The rows run in order and share the saved flags. The first win at position 3 asks for
    // notifications and the second does not; position 0 does the same for the rating. A loss at 3
    // or a win at 1 asks for nothing.
    const Case cases[] = {{1, true, 0, 0}, {3, false, 0, 0}, {3, true, 1, 0}, {3, true, 0, 0}, {0, true, 0, 1}, {0, true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.win ? " won" : " lost"));
        AtLevel(c.level);
        // Both flags are read before the window opens, because opening it may set them.
        const bool askedBefore = Prefs::GetInt("hasRegisterNotification", 0) == 1;
        const bool ratedBefore = Prefs::GetInt("first_rate_show", 0) == 1;
        OpenResult(c.win);
        EXPECT_EQ(NativeCalls(NQUtils::ACTION_VOID_REGISTER_NOFITIFCATION), c.notifications);
        EXPECT_EQ(NativeCalls(NQUtils::_ACTION_VOID_FIRST_TIME_RATE), c.ratings);
        // Once set, a flag stays set: it is expected when an earlier row asked or when this one
        // did.
        EXPECT_EQ(Prefs::GetInt("hasRegisterNotification", 0), askedBefore || c.notifications ? 1 : 0);
        EXPECT_EQ(Prefs::GetInt("first_rate_show", 0), ratedBefore || c.ratings ? 1 : 0);
        Object::DestroyImmediate(root_);
        root_ = nullptr;
    }
    // The rating prompt links to the game's store page.
    Prefs::SetInt("first_rate_show", 0);
    AtLevel(0);
    OpenResult(true);
    std::vector<std::string> params;
    for (const auto& call : native_->CallsOf("android_callaction_void"))
        if (call.action() == NQUtils::_ACTION_VOID_FIRST_TIME_RATE) params.push_back(call.args.at(1).AsString());
    ASSERT_EQ(params.size(), 1u);
    EXPECT_NE(params[0].find(Common::THIS_APP_STORE_URL_LONG), std::string::npos) << params[0];
}

TEST_F(GameOverWindow, RateOpensTheStorePageAndLeavesTheWindowOpen) {
    AtLevel(1);
    auto* w = OpenResult(true);
    w->ButtonEvent_Rate();
    // Rank is called as well but must not open a page, so the list below holds the single address
    // from Rate.
    w->ButtonEvent_Rank();
    std::vector<std::string> urls;
    for (const auto& call : native_->CallsOf("android_callaction_void"))
        if (call.action() == NQUtils::ACTION_VOID_OPENURL) urls.push_back(call.args.at(1).AsString());
    EXPECT_EQ(urls, std::vector<std::string>{Common::THIS_APP_STORE_URL_LONG});
    EXPECT_FALSE(w->isClosing());
    EXPECT_EQ(Loadings(), 0);
}

TEST_F(GameOverWindow, AnInterstitialPausesTheGameUnderAMaskUntilItClosesOrTheMaskIsTapped) {
    AtLevel(4);  // interstitials start at the fourth level
    GameData::SetGDPR_ADS(false);  // no cooldown
    InterstitialsReady(true);
    auto* w = OpenResult(true);
    SceneObject* mask = w->Btn_TimeScaleMask->sceneObject();
    EXPECT_EQ(NativeCalls(NQUtils::ACTION_VOID_CHARTBOOST), 1);
    // Asking for the advert freezes nothing yet; only the notice that it has started does.
    EXPECT_FALSE(mask->activeSelf());
    Notice(0, NQUtils::_ACTION_VOID_CALLBACK_INTERSTITIAL_START);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(mask->activeSelf());
    Frames(1);
    // A tap anywhere resumes the game.
    Input::QueuePointer(0, Input::PointerAction::Down, InputScript::ToScreen({100, 1200}));
    Frames(1);
    Input::QueuePointer(0, Input::PointerAction::Up, InputScript::ToScreen({100, 1200}));
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(mask->activeSelf());
    // The advert's stop arrives after the tap has already resumed the game, and must leave the
    // time scale at 1.
    Notice(0, NQUtils::_ACTION_VOID_CALLBACK_INTERSTITIAL_STOP);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    Object::DestroyImmediate(root_);
    root_ = nullptr;

    // Shown and closed by the advert itself.
    AtLevel(4);
    w = OpenResult(false);
    Notice(0, NQUtils::_ACTION_VOID_CALLBACK_INTERSTITIAL_START);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    Notice(0, NQUtils::_ACTION_VOID_CALLBACK_INTERSTITIAL_STOP);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(w->Btn_TimeScaleMask->sceneObject()->activeSelf());
    Object::DestroyImmediate(root_);
    root_ = nullptr;

    // An advert that only starts once the window has gone leaves the game running.
    AtLevel(4);
    w = OpenResult(true);
    // The press begins the close, and the start notice comes before the window is gone. A closing
    // window must not freeze the game, as nobody could tap its mask any more.
    Press(w, "Root_Win/Panel/Btn_Main");
    Notice(0, NQUtils::_ACTION_VOID_CALLBACK_INTERSTITIAL_START);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    Frames(1);
    Notice(0, NQUtils::_ACTION_VOID_CALLBACK_INTERSTITIAL_STOP);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    Object::DestroyImmediate(root_);
    root_ = nullptr;

    // A window closed while its advert froze the game: the advert's close still thaws it.
    AtLevel(4);
    w = OpenResult(true);
    Notice(0, NQUtils::_ACTION_VOID_CALLBACK_INTERSTITIAL_START);
    ui_->CloseAllWindow();
    Frames(1);
    // Closing the window does not by itself restore the time scale, so the stop notice has to do
    // it even with the window gone.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    Notice(0, NQUtils::_ACTION_VOID_CALLBACK_INTERSTITIAL_STOP);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);

    // Nothing ready: closed at once, the game never pauses.
    Object::DestroyImmediate(root_);
    root_ = nullptr;
    AtLevel(4);
    InterstitialsReady(false);
    w = OpenResult(true);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(w->Btn_TimeScaleMask->sceneObject()->activeSelf());
    EXPECT_EQ(Errors(), 0) << log_.Dump();
}

TEST_F(GameOverWindow, DoubleTapsDuringTheCloseOpenOneLoadingWindowAndPayNothingTwice) {
    struct Case {
        bool win;
        std::vector<std::string> taps;
        StartType start;
    };
    // The first tap decides. The second repeats it and the third tries another button, and neither
    // may change the start type or add a loading window.
    const Case cases[] = {
        {true, {"Root_Win/Panel/Btn_Continue", "Root_Win/Panel/Btn_Continue", "Root_Win/Panel/Btn_Replay"}, StartType::WinContinue},
        {true, {"Root_Win/Panel/Btn_Replay", "Root_Win/Panel/Btn_Replay", "Root_Win/Panel/Btn_Main"}, StartType::WinReplay},
        {true, {"Root_Win/Panel/Btn_Main", "Root_Win/Panel/Btn_Main", "Root_Win/Panel/Btn_Continue"}, StartType::None},
        {false, {"Root_Lose/Panel/Btn_GiveUpSkip", "Root_Lose/Panel/Btn_GiveUpSkip", "Root_Lose/Panel/Btn_Main"},
         StartType::FailClickReplay},
        {false, {"Root_Lose/Panel/Btn_Main", "Root_Lose/Panel/Btn_Main", "Root_Lose/Panel/Btn_GiveUpSkip"}, StartType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps[0]);
        AtLevel(2);
        Prefs::SetInt(GameData::KEY_COIN, 0);
        auto* w = OpenResult(c.win, true);
        Frames(1);
        // Taken after the frame in which the win is paid, so a further payment caused by the taps
        // would show.
        const int paid = GameData::GetCoin();
        for (const auto& tap : c.taps) Press(w, tap);
        EXPECT_EQ(Loadings(), 1);
        EXPECT_EQ(UIGamePlay::GameLevelStartType, c.start);
        Frames(20);
        EXPECT_EQ(Loadings(), 1);
        EXPECT_EQ(GameData::GetCoin(), paid);
        Object::DestroyImmediate(root_);
        root_ = nullptr;
        UIGamePlay::ResetForTests();
    }
    EXPECT_EQ(Errors(), 0) << log_.Dump();
}

TEST_F(GameOverWindow, AVideoThatEndsAfterTheWindowClosedPaysNothing) {
    struct Case {
        bool win;
        const char* video;
        const char* thenTap;
        StartType start;
    };
    const Case cases[] = {
        {true, "Root_Win/Panel/Btn_MoreCoin", "Root_Win/Panel/Btn_Continue", StartType::WinContinue},
        {false, "Root_Lose/Panel/Btn_Skip", "Root_Lose/Panel/Btn_GiveUpSkip", StartType::FailClickReplay},
    };
    for (const Case& c : cases) {
        // The late reward is tried twice: while the window is still closing, and after one more
        // frame, when it has been destroyed.
        for (bool destroyedFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.video) + (destroyedFirst ? " destroyed" : " closing"));
            AtLevel(2);
            Prefs::SetInt(GameData::KEY_COIN, 0);
            auto* w = OpenResult(c.win, true);
            Frames(1);
            const int coins = GameData::GetCoin();
            VideosReady(true);
            Press(w, c.video);
            // The player leaves while the video is under way, so the window's close is already
            // decided when the reward comes in.
            Press(w, c.thenTap);
            if (destroyedFirst) Frames(1);
            VideoEnds(true);
            EXPECT_EQ(GameData::GetCoin(), coins);
            // The reward of the skip is dropped too: the progress stays at 2, where a valid skip
            // would have moved it to 3.
            EXPECT_EQ(GameData::GetLevelIndex(), 2);
            EXPECT_EQ(Loadings(), 1);
            EXPECT_EQ(UIGamePlay::GameLevelStartType, c.start);
            Object::DestroyImmediate(root_);
            root_ = nullptr;
            UIGamePlay::ResetForTests();
        }
    }
    EXPECT_EQ(Errors(), 0) << log_.Dump();
}

TEST_F(GameOverWindow, TapsOnTheButtonsReachTheirHandlers) {
    struct Case {
        bool win;
        Vector2 at;
        const char* what;
    };
    // Positions are in the reference layout. They go through the real pointer path, so a button
    // that is covered or out of place fails here although pressing it directly would work.
    const Case cases[] = {
        {true, {360, 465}, "continue"}, {true, {215, 315}, "replay"},   {true, {505, 315}, "menu"},
        {false, {360, 455}, "replay"},  {false, {360, 320}, "menu"},    {true, {360, 600}, "video"},
        {false, {360, 600}, "video"},   {true, {360, 110}, "rate"},     {false, {240, 110}, "share"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.win ? " (win)" : " (loss)"));
        AtLevel(1);
        // Held by handle, because the buttons that leave the window destroy it and the test then
        // has to see null.
        Handle<UIGameOver> w = OpenResult(c.win);
        VideosReady(true);
        Frames(2);
        native_->ClearCalls();
        // Press and release are queued in separate frames, so that the input system sees a full
        // click.
        Input::QueuePointer(0, Input::PointerAction::Down, InputScript::ToScreen(c.at));
        Frames(1);
        Input::QueuePointer(0, Input::PointerAction::Up, InputScript::ToScreen(c.at));
        Frames(1);
        const std::string what = c.what;
        // Video, rate and share send one native request and leave the window open; the other
        // buttons close it and open a loading window.
        if (what == "video" || what == "rate" || what == "share") {
            const int action = what == "video"  ? NQUtils::ACTION_VOID_ADCOLONY_PLAY_VIDEO
                               : what == "rate" ? NQUtils::ACTION_VOID_OPENURL
                                                : NQUtils::ACTION_VOID_UPLOAD_PHOTO_FACEBOOK;
            EXPECT_EQ(NativeCalls(action), 1);
            EXPECT_FALSE(w->isClosing());
        } else {
            EXPECT_FALSE(w) << "closed and gone";
            ASSERT_EQ(Loadings(), 1);
            const StartType expected = what == "menu"       ? StartType::None
                                       : what == "continue" ? StartType::WinContinue
                                       : c.win              ? StartType::WinReplay
                                                            : StartType::FailClickReplay;
            EXPECT_EQ(UIGamePlay::GameLevelStartType, expected);
        }
        Object::DestroyImmediate(root_);
        root_ = nullptr;
        UIGamePlay::ResetForTests();
    }
    EXPECT_EQ(Errors(), 0) << log_.Dump();
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

// The outfit progress on the result of a win, with the game's skin table and a skin manager.
class GameOverSkinProgress : public GameOverWindow {
protected:
    void SetUp() override {
        GameOverWindow::SetUp();
        SkinSetting::ResetForTests();
        holder_ = SceneObject::Create("Skins");
        // AtLevel loads a new scene, which would otherwise destroy the skin manager. For the same
        // reason TearDown has to destroy the holder by hand.
        SceneObject::DontDestroyOnLoad(holder_);
        skins_ = holder_->AddComponent<SkinManager>();
    }
    void TearDown() override {
        Object::DestroyImmediate(holder_);
        SkinSetting::ResetForTests();
        GameOverWindow::TearDown();
    }
    SceneObject* holder_ = nullptr;
    SkinManager* skins_ = nullptr;
};

TEST_F(GameOverSkinProgress, AFirstWinAddsToTheOfferedOutfitAndAReplayOnlyShowsIt) {
    struct Case {
        int progress, showIndex;
        std::vector<std::string> owned;
        bool firstWin;
        bool shown;
        const char* offered;
        const char* label;
        bool unlocks;
    };
    // The search for an outfit not yet owned begins at showIndex: from 3, with cloth04 owned, it
    // offers cloth05. A first win adds 34 here, so 0 becomes 34%, while 90 would pass the end,
    // stops at 100% and unlocks. With nothing left to own, no progress is shown.
    const Case cases[] = {
        {0, 0, {}, true, true, "cloth02", "34%", false},
        {90, 0, {}, true, true, "cloth02", "100%", true},
        {50, 0, {}, false, true, "cloth02", "50%", false},  // a replay adds nothing
        {0, 3, {"cloth04"}, true, true, "cloth05", "34%", false},
        {0, 4, {"cloth05"}, true, true, "cloth02", "34%", false},  // wraps to the start
        {10, 0, {"cloth02", "cloth03", "cloth04", "cloth05"}, true, false, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + " from " + std::to_string(c.showIndex));
        AtLevel(1);
        // If the level added nothing, the rows for a first win could not be told from a replay.
        ASSERT_GT(GameManager::CurrentLevel->AddSkinProgress, 0);
        // The order differs from that in Case: the show index comes before the progress. The last
        // entry is the outfit being worn.
        skins_->m_SkinOwn = {c.showIndex, c.progress, c.owned, "cloth01"};
        auto* w = OpenResult(true, c.firstWin);
        ASSERT_TRUE(w);
        // Gives the progress time to fill, since the label is compared with its final value.
        Frames(90);
        EXPECT_EQ(w->Im_SkinProgress->transform()->parent()->sceneObject()->activeSelf(), c.shown);
        if (c.shown) {
            ASSERT_TRUE(w->m_CurrentSkin);
            EXPECT_EQ(w->m_CurrentSkin->Key(), c.offered);
            EXPECT_EQ(w->Label_SkinProgress->text, c.label);
        }
        EXPECT_EQ(w->b_IsUnlockSkin, c.unlocks);
        EXPECT_EQ(ui_->GetOpenWindow<UIWindowBase>(EUIName::SkinUnlock) != nullptr, c.unlocks);
        // The unlock moves the start of the next search on from 0, so the outfit just won is not
        // offered again.
        if (c.unlocks) EXPECT_EQ(skins_->ShowIndexValue(), 2);
        ui_->CloseAllWindow();
        Object::DestroyImmediate(root_);
        root_ = nullptr;
    }
}

}  // namespace
}  // namespace sk::test
