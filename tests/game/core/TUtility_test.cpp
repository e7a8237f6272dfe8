/*
 * Tests the helper functions for vibration, time texts, weighted award draws, integer ranges and
 * the pointer over the UI. The award tests do not fix results by hand: they seed the engine's
 * random stream, work out the expected draws themselves, seed it again with the same value and let
 * TUtility draw. This holds only while both sides take the same number of draws in the same order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/TUtility.h"
#include "game/data/AwardConfig.h"
#include "game/data/GameData.h"
#include "support/GameWorld.h"

namespace {

class Utility : public sk::test::GameWorld {};

// Compares pointers, not weights, so awards of equal weight stay distinct. An award that is not in
// the list gives the list's size.
int IndexOf(const TUtility::Awards& awards, const std::shared_ptr<AwardConfig>& a) {
    return static_cast<int>(std::find(awards.begin(), awards.end(), a) - awards.begin());
}

TEST_F(Utility, VibrationObeysThePlayersSwitch) {
    TUtility::Vibrate(1);
    TUtility::Vibrate(2);
    GameData::SetVibrate(false);
    TUtility::Vibrate(1);
    TUtility::Vibrate(2);
    auto calls = native_->CallsOf("android_callaction_void");
    // Four calls but two requests: those made after the switch was turned off never reach the
    // native side.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, (sk::NativeArgs{133, "1"}));
    EXPECT_EQ(calls[1].args, (sk::NativeArgs{133, "2"}));
}

TEST_F(Utility, TimeTexts) {
    // Minutes are not carried into hours, so 6000 seconds read 100:00. Division truncates towards
    // zero, so -1 gives 0 minutes and -1 seconds.
    const std::pair<int, const char*> minutes[] = {{65, "01:05"}, {6000, "100:00"}, {0, "00:00"}, {-1, "00:-1"}};
    for (auto [t, text] : minutes) EXPECT_EQ(TUtility::GetTimeLED_Min(t), text) << t;
    EXPECT_EQ(TUtility::GetTimeLED_Hour(3725), "01:02:05");
    // Without a localization asset the day word is its key.
    EXPECT_EQ(TUtility::GetTimeLED_Day(90061), "12087 01:01:01");
    // A negative time counts as zero here, unlike in the minute text above.
    EXPECT_EQ(TUtility::GetTimeLED_Day(-5), "02087 00:00:00");
    // 172800 seconds are two full days, so only the 2 and the day word appear; below one day the
    // hour text is used instead.
    EXPECT_EQ(TUtility::GetTimeLED_DayToHour(172800), "22087");
    EXPECT_EQ(TUtility::GetTimeLED_DayToHour(3600), "01:00:00");
}

std::shared_ptr<AwardConfig> Award(int weight) {
    auto a = std::make_shared<AwardConfig>();
    a->Weight = weight;
    return a;
}

// Award i scores a draw from 0 to W - 1 (W = 1 + all weights) times its weight + 1; the engine's random
// stream is replayed from the same seed to know the draws.
TEST_F(Utility, WeightedScoresAreDrawsTimesWeightPlusOne) {
    // Covers zero weights, ties and a single award. With {0} W is 1, so the only possible draw is
    // 0.
    const std::vector<std::vector<int>> weightSets = {{0, 100, 5}, {3, 3, 3, 3}, {0}, {7, 0, 1, 250, 12}};
    for (std::uint32_t seed : {1u, 7u, 99u}) {
        for (const auto& weights : weightSets) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(weights.size()) + " awards");
            TUtility::Awards awards;
            int w = 1;
            for (int weight : weights) {
                awards.push_back(Award(weight));
                w += weight;
            }
            sk::Random::InitState(seed);
            std::map<int, long long> expected;
            for (std::size_t i = 0; i < weights.size(); ++i)
                expected[static_cast<int>(i)] = static_cast<long long>(sk::Random::Range(0, w)) * (weights[i] + 1);

            sk::Random::InitState(seed);
            const auto scores = TUtility::CaculatWeight(awards);
            ASSERT_EQ(scores.size(), weights.size());
            // The scores come sorted from high to low; the map puts them back by award index for
            // the comparison.
            std::map<int, long long> got(scores.begin(), scores.end());
            EXPECT_EQ(got, expected);
            for (std::size_t i = 1; i < scores.size(); ++i) EXPECT_GE(scores[i - 1].second, scores[i].second);

            // Every weighted pick follows that order.
            sk::Random::InitState(seed);
            const int first = TUtility::GetAwardIndexByWeight(awards);
            // Compares scores and not indexes, because awards with equal scores may come in either
            // order.
            EXPECT_EQ(expected[first], scores.front().second);
            sk::Random::InitState(seed);
            EXPECT_EQ(TUtility::GetAwardConfigByWeight(awards), awards[static_cast<std::size_t>(first)].get());
            sk::Random::InitState(seed);
            const auto sorted = TUtility::GetSortAwardByWeight(awards);
            ASSERT_EQ(sorted.size(), awards.size());
            for (std::size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(expected[IndexOf(awards, sorted[i])], scores[i].second);
            sk::Random::InitState(seed);
            const auto two = TUtility::GetRandomAwardByWeight(awards, 2);
            // The set with a single award has fewer than the two asked for, hence the minimum.
            const auto front = std::vector<std::shared_ptr<AwardConfig>>(sorted.begin(), sorted.begin() + std::min<std::size_t>(2, sorted.size()));
            EXPECT_EQ(two.size(), front.size());
            for (std::size_t i = 0; i < two.size(); ++i) EXPECT_EQ(expected[IndexOf(awards, two[i])], scores[i].second);
            // Asking for more than there are returns them all. Only the count is checked, so the
            // seed does not matter.
            EXPECT_EQ(TUtility::GetRandomAwardByWeight(awards, static_cast<int>(awards.size()) + 2).size(), awards.size());
        }
    }
    EXPECT_EQ(TUtility::GetAwardIndexByWeight({}), -1);
    EXPECT_EQ(TUtility::GetAwardConfigByWeight({}), nullptr);
}

TEST_F(Utility, TheHeaviestAwardWinsMostDraws) {
    sk::Random::InitState(7);
    TUtility::Awards awards{Award(0), Award(100), Award(5)};
    int wins[3] = {0, 0, 0};
    for (int i = 0; i < 300; ++i) ++wins[TUtility::GetAwardIndexByWeight(awards)];
    // From a draw of 7 the award of weight 100 scores at least 707, above the 105 * 6 = 630 that
    // the award of weight 5 can reach. It can lose only on draws of 0 to 6 out of 106, so 250 of
    // 300 is a wide margin.
    EXPECT_GT(wins[1], 250);
    EXPECT_GT(wins[2], wins[0]);
}

// The multi draw picks from a pool holding award i `Weight` times, drawing again while the pick is ignored.
TEST_F(Utility, MultiDrawsComeFromThePoolOfWeights) {
    TUtility::Awards awards{Award(1), Award(3), Award(0), Award(2)};
    // The weights 1, 3, 0 and 2 written out as indexes: award 2 has weight 0 and is not in the
    // pool.
    const std::vector<int> pool = {0, 1, 1, 1, 3, 3};
    struct Case {
        TUtility::Awards ignore;
    };
    const Case cases[] = {{{}}, {{awards[1]}}, {{awards[0], awards[3]}}};
    for (const Case& c : cases) {
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            sk::Random::InitState(seed);
            int expected = -1;
            // Repeats the rejected draws too, since each one moves the random stream on.
            while (expected < 0) {
                int i = pool[static_cast<std::size_t>(sk::Random::Range(0, static_cast<int>(pool.size())))];
                if (std::find(c.ignore.begin(), c.ignore.end(), awards[static_cast<std::size_t>(i)]) == c.ignore.end()) expected = i;
            }
            sk::Random::InitState(seed);
            EXPECT_EQ(TUtility::GetRandomAwardByMulti(awards, c.ignore), awards[static_cast<std::size_t>(expected)].get()) << seed;
        }
    }
    // Nothing of positive weight left outside the ignore list: no draw, where the loop would never end.
    EXPECT_EQ(TUtility::GetRandomAwardByMulti(awards, {awards[0], awards[1], awards[3]}), nullptr);
    EXPECT_EQ(log_.Count(sk::LogKind::Error, {"no award of positive weight"}), 1);
}

TEST_F(Utility, IntegerRangesIncludeBothEnds) {
    sk::Random::InitState(3);
    std::set<int> seen;
    // 200 draws over three values make a missing one practically impossible. The 5 has to appear,
    // whereas Random::Range leaves its upper end out.
    for (int i = 0; i < 200; ++i) seen.insert(MinMaxInt(3, 5).GetRandom());
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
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
    // Pointer events are queued and take effect with the next frame, for the press here and the
    // release below.
    Frames(1);
    EXPECT_FALSE(TUtility::CheckMouseOnPointUI(0));  // hit, but not on the UI layer
    panel->SetLayer(sk::LayerMask::NameToLayer("UI"));
    EXPECT_TRUE(TUtility::CheckMouseOnPointUI(0));
    EXPECT_FALSE(TUtility::CheckMouseOnPointUI(1));  // that button is not held
    sk::Input::QueuePointer(0, sk::Input::PointerAction::Up, {360, 640});
    Frames(1);
    // The panel is still under the pointer and on the UI layer; only the button has changed.
    EXPECT_FALSE(TUtility::CheckMouseOnPointUI(0));
}

}  // namespace
