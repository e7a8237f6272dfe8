/*
 * Checks the coin and the label that fly from one point to another and destroy themselves on
 * arrival. Play places the object at its start and each frame then moves it a fixed 1/25 of the
 * way, whatever the frame time. Afterwards the end action runs once, unless the object was
 * destroyed first. A coin may also start scattered around its start point, by an offset that
 * follows the real-time clock, so the fixture replaces that clock with one the tests move by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/mechanics/CoinAnimation.h"
#include "game/mechanics/ExpAnimation.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

class FlyingCoins : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        // The hook reads a member of this fixture, so TearDown must remove it before the fixture
        // is gone.
        Time::SetRealtimeSourceForTests([this] { return clock_; });
    }
    void TearDown() override {
        Time::SetRealtimeSourceForTests(nullptr);
        GameWorld::TearDown();
    }
    CoinAnimation* NewCoin(float range) {
        auto* o = SceneObject::Create("Coin");
        auto* coin = o->AddComponent<CoinAnimation>();
        // A range of 0 turns the scatter off, so positions can be compared exactly.
        coin->CircleRange = range;
        return coin;
    }
    double clock_ = 12.345;
};

TEST_F(FlyingCoins, FliesInFixedStepsThenEndsWithoutReachingTheEnd) {
    CoinAnimation* coin = NewCoin(0.f);
    // Turns false once the coin is destroyed, which the loop below uses as its end; the raw
    // pointer could not tell.
    Handle<CoinAnimation> alive(coin);
    int ends = 0;
    coin->Play({0, 0, 0}, {100, 0, 7}, [&] { ++ends; });
    std::vector<float> xs;
    while (alive && xs.size() < 40) {
        // Read before the frame runs, so the first entry is the start itself and the last, number
        // 24, is 96.
        xs.push_back(coin->transform()->localPosition().x);
        Frames(1);
    }
    // 0, 4, 8 ... 96 % of the way: 25 frames at a 0.02 s step, then the end action.
    ASSERT_EQ(xs.size(), 25u);
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], 4.f * static_cast<float>(i), 1e-3f) << i;
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(alive);
}

TEST_F(FlyingCoins, CoinsStartedTogetherScatterAlikeWithinTheirRange) {
    CoinAnimation* a = NewCoin(100.f);
    CoinAnimation* b = NewCoin(100.f);
    a->Play({10, 20, 5}, {0, 0, 0}, nullptr);
    b->Play({10, 20, 5}, {0, 0, 0}, nullptr);
    Vector3 pa = a->transform()->localPosition(), pb = b->transform()->localPosition();
    EXPECT_EQ(pa.x, pb.x);
    EXPECT_EQ(pa.y, pb.y);
    // The start's z of 5 is dropped.
    EXPECT_EQ(pa.z, 0.f);
    // Compares squared distances from the start point, with a little slack for rounding.
    EXPECT_LE((pa.x - 10) * (pa.x - 10) + (pa.y - 20) * (pa.y - 20), 100.f * 100.f + 1e-2f);
    clock_ += 0.5;
    CoinAnimation* c = NewCoin(100.f);
    c->Play({10, 20, 5}, {0, 0, 0}, nullptr);
    EXPECT_NE(c->transform()->localPosition().x, pa.x);
}

TEST_F(FlyingCoins, DestroyedEarlyTheCoinNeverRunsItsEndAction) {
    CoinAnimation* coin = NewCoin(0.f);
    int ends = 0;
    coin->Play({0, 0, 0}, {100, 0, 0}, [&] { ++ends; });
    // A fifth of the way; the 40 frames after the destruction are more than the whole flight
    // takes.
    Frames(5);
    Object::Destroy(coin->sceneObject());
    Frames(40);
    EXPECT_EQ(ends, 0);
}

TEST_F(FlyingCoins, TheFlyingLabelShowsItsTextAndFliesStraight) {
    auto* o = SceneObject::Create("Label");
    auto* label = o->AddComponent<ExpAnimation>();
    auto* text = o->AddComponent<ui::Text>();
    label->Label_txt = text;
    Handle<ExpAnimation> alive(label);
    int ends = 0;
    label->Play("+50", {0, 10, 3}, {50, 10, 3}, [&] { ++ends; });
    EXPECT_EQ(text->text, "+50");
    EXPECT_EQ(o->transform()->localPosition().z, 0.f);
    int frames = 0;
    while (alive && frames < 40) {
        // 50 units in 25 steps make 2 a frame.
        EXPECT_NEAR(o->transform()->localPosition().x, 2.f * static_cast<float>(frames), 1e-3f);
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 25);
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace sk::test
