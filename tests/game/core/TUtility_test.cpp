#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/core/TUtility.h"
#include "game/data/AwardConfig.h"
#include "game/data/GameData.h"
#include "support/GameWorld.h"

namespace {

class Utility : public sk::test::GameWorld {};

TEST_F(Utility, VibrationObeysThePlayersSwitch) {
    TUtility::Vibrate(1);
    TUtility::Vibrate(2);
    GameData::SetVibrate(false);
    TUtility::Vibrate(1);
    TUtility::Vibrate(2);
    auto calls = native_->CallsOf("android_callaction_void");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, (sk::NativeArgs{133, "1"}));
    EXPECT_EQ(calls[1].args, (sk::NativeArgs{133, "2"}));
}

TEST_F(Utility, TimeTexts) {
    const std::pair<int, const char*> minutes[] = {{65, "01:05"}, {6000, "100:00"}, {0, "00:00"}, {-1, "00:-1"}};
    for (auto [t, text] : minutes) EXPECT_EQ(TUtility::GetTimeLED_Min(t), text) << t;
    EXPECT_EQ(TUtility::GetTimeLED_Hour(3725), "01:02:05");
    // Without a localization asset the day word is its key.
    EXPECT_EQ(TUtility::GetTimeLED_Day(90061), "12087 01:01:01");
    EXPECT_EQ(TUtility::GetTimeLED_Day(-5), "02087 00:00:00");
    EXPECT_EQ(TUtility::GetTimeLED_DayToHour(172800), "22087");
    EXPECT_EQ(TUtility::GetTimeLED_DayToHour(3600), "01:00:00");
}

TEST_F(Utility, WeightedDraws) {
    sk::Random::InitState(7);
    auto make = [](int weight) {
        auto a = std::make_shared<AwardConfig>();
        a->Weight = weight;
        return a;
    };
    TUtility::Awards awards{make(0), make(100), make(5)};
    int wins[3] = {0, 0, 0};
    for (int i = 0; i < 300; ++i) ++wins[TUtility::GetAwardIndexByWeight(awards)];
    EXPECT_GT(wins[1], wins[0]);
    EXPECT_GT(wins[1], wins[2]);
    EXPECT_EQ(TUtility::GetSortAwardByWeight(awards).size(), 3u);
    EXPECT_EQ(TUtility::GetRandomAwardByWeight(awards, 5).size(), 3u);  // no more than there are
    EXPECT_EQ(TUtility::GetAwardIndexByWeight({}), -1);
    // The multi draw never returns an ignored award, and gives up when nothing else can be drawn.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(TUtility::GetRandomAwardByMulti(awards, {awards[1]}), awards[2].get());
    EXPECT_EQ(TUtility::GetRandomAwardByMulti(awards, {awards[1], awards[2]}), nullptr);
    EXPECT_EQ(log_.Count(sk::LogKind::Error, {"no award of positive weight"}), 1);
    for (int i = 0; i < 50; ++i) {
        int v = MinMaxInt(3, 4).GetRandom();
        EXPECT_TRUE(v == 3 || v == 4);
    }
}

}  // namespace

#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

namespace {

TEST_F(Utility, PointerOnUiNeedsTheButtonAndAUiObjectUnderIt) {
    auto* cam = sk::SceneObject::Create("cam");
    cam->SetTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<sk::Camera>();
    auto* panel = sk::SceneObject::Create("panel");
    panel->AddComponent<sk::BoxCollider>()->size = {4, 4, 1};
    sk::Input::QueuePointer(0, sk::Input::PointerAction::Down, {360, 640});
    Frames(1);
    EXPECT_FALSE(TUtility::CheckMouseOnPointUI(0));  // hit, but not on the UI layer
    panel->SetLayer(sk::LayerMask::NameToLayer("UI"));
    EXPECT_TRUE(TUtility::CheckMouseOnPointUI(0));
    EXPECT_FALSE(TUtility::CheckMouseOnPointUI(1));  // that button is not held
    sk::Input::QueuePointer(0, sk::Input::PointerAction::Up, {360, 640});
    Frames(1);
    EXPECT_FALSE(TUtility::CheckMouseOnPointUI(0));
}

}  // namespace
