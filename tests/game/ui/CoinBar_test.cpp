/*
 * Follows the coin bar from a change of the stored balance to the number and the flying coins on
 * screen. GameData::SetCoin is the usual trigger: the bar listens to it, counts its number towards
 * the new balance and lets coins fly if the balance grew and a starting place was given. The tests
 * step frames and sample the bar as it moves. The balance of 100 is stored before the bar is
 * created, so that is the number it first shows.
 */
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/data/GameData.h"
#include "game/mechanics/CoinAnimation.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/ui/UIManager.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

class CoinBar : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        UseGameAssets();
        parent_ = SceneObject::Create("Window");
        GameData::SetCoin(100);
        bar_ = UIManager::CreatPlayerInfoItem(parent_->transform());
        ASSERT_TRUE(bar_);
        coin_ = bar_->Cur_Coin.get();
        ASSERT_TRUE(coin_);
    }
    // The hidden original that the coins are copied from sits under the same root and has the same
    // component, so it is left out of the count.
    int FlyingCoins() const {
        int n = 0;
        for (auto* c : coin_->Root_CoinAnime->sceneObject()->GetComponentsInChildren<CoinAnimation>()) n += c != coin_->Obj_Anime.get();
        return n;
    }
    std::string Label() const { return coin_->Label_Num->text; }
    SceneObject* parent_ = nullptr;
    PlayerInfoItem* bar_ = nullptr;
    PlayerInfoCurrency* coin_ = nullptr;
};

TEST_F(CoinBar, ShowsTheStoredBalanceAndCountsUpInFiftyStepsWithCoinsEveryTenthOfASecond) {
    EXPECT_EQ(Label(), "100");
    GameData::SetCoin(50, Vector3{-200, -300, 0}, true);
    std::vector<int> shown, coins;
    int started = 0;
    // Samples are taken before the frame is stepped, so entry i shows the bar after i frames and
    // entry 0 right after the change.
    for (int frame = 0; frame < 60; ++frame) {
        shown.push_back(coin_->shownNumber());
        int now = FlyingCoins();
        coins.push_back(now);
        started = std::max(started, now);
        Frames(1);
    }
    // The count reaches 150 after 50 steps of 0.02 s, whatever the frame rate.
    EXPECT_EQ(shown[0], 100);
    // The 50 coins are added one at a time: 25 entries on, the number is 100 + 25 = 125.
    EXPECT_EQ(shown[25], 125);
    EXPECT_LT(shown[49], 150);
    EXPECT_EQ(shown[50], 150);
    EXPECT_EQ(Label(), "150");
    // Coins start at 0, 0.1 ... 0.4 s: none so late that it would land after the count.
    EXPECT_EQ(coins[0], 1);
    EXPECT_EQ(coins[5], 2);
    EXPECT_EQ(coins[24], 5);
    EXPECT_EQ(started, 5);
    EXPECT_EQ(FlyingCoins(), 0);
}

TEST_F(CoinBar, SpendingOrAChangeWithoutAPlaceCountsWithoutCoins) {
    struct Case {
        int from, to;
        std::optional<Vector3> start;
    };
    // The first case has a place but the balance falls; the second rises but has no place. Coins
    // need both.
    for (Case c : {Case{300, 200, Vector3{0, 0, 0}}, Case{200, 260, std::nullopt}}) {
        coin_->Init(c.from);
        GameData::SetCoin(c.to, c.start);
        int most = 0;
        for (int f = 0; f < 55; ++f) {
            most = std::max(most, FlyingCoins());
            Frames(1);
        }
        EXPECT_EQ(coin_->shownNumber(), c.to);
        EXPECT_EQ(most, 0);
    }
}

TEST_F(CoinBar, AChangeMidCountRestartsFromTheNumberOnScreen) {
    GameData::SetCoin(200);
    // The count is still under way here, so the second change meets a number between 100 and 200.
    Frames(25);
    const int midway = coin_->shownNumber();
    EXPECT_GT(midway, 100);
    GameData::SetCoin(300);
    Frames(1);
    EXPECT_GE(coin_->shownNumber(), midway);
    Frames(55);
    EXPECT_EQ(coin_->shownNumber(), 300);
}

TEST_F(CoinBar, AnInactiveBarSetsTheNumberAtOnceAndAReenabledOneShowsTheStoredBalance) {
    coin_->sceneObject()->SetActive(false);
    // 777 is handed to the bar without being stored. Seeing 40 after the bar is enabled again
    // therefore proves that it read the balance anew.
    coin_->UpdateNum(777, Vector3{});
    EXPECT_EQ(Label(), "777");
    coin_->sceneObject()->SetActive(true);
    bar_->SetEnabled(false);
    GameData::SetCoin(40);
    Frames(60);
    EXPECT_EQ(Label(), "777");  // a disabled bar does not listen
    bar_->SetEnabled(true);
    EXPECT_EQ(Label(), "40");
}

}  // namespace
}  // namespace sk::test
