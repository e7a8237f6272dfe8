/*
 * Checks the easing curve table on its own, then the tween that runs a value along those curves.
 * The fixture builds a fresh world with one Host component for each test, and the tests move time
 * only through Step, so the frame count and frame length decide which values come out. The tweens
 * report through lambdas that write to locals of the test, and the assertions read those locals
 * after the frames have run. A tween takes its first step inside the Tween call itself, so one
 * value can be there before any Step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/core/BehaviourExtension.h"
#include "game/core/Easing.h"
#include "support/TestWorld.h"

namespace {

using Type = Easing::Type;

class Host : public sk::Behaviour {};
SK_REGISTER(ValueTweenHost) { sk::RegisterComponent<Host, sk::Behaviour>("ValueTweenHost"); }

class ValueTween : public sk::test::TestWorld {
protected:
    // The base SetUp has to come first, because the host object is created in the world it
    // prepares.
    void SetUp() override {
        TestWorld::SetUp();
        host = sk::SceneObject::Create("Host")->AddComponent<Host>();
    }
    // Runs separate frames of equal length: Step(0.25f, 4) is four frames of a quarter second, not
    // one frame of a second. The number of calls a tween makes depends on that difference.
    void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) sk::Engine::Frame(seconds);
    }
    Host* host = nullptr;
};

TEST(EasingCurves, EveryTypeHasACurveThatRunsFromZeroToOne) {
    const auto& table = Easing::interpolation();
    EXPECT_EQ(table.size(), 28u);
    // The values -1 to 26 are 28 in number, the same as the table size, so no entry goes
    // unchecked. A new curve needs both the size and this range changed.
    for (int t = -1; t <= 26; ++t) {
        auto it = table.find(static_cast<Type>(t));
        ASSERT_NE(it, table.end()) << t;
        // ElasticInOut gets a wider tolerance because its formula only comes close to 0 and 1 at
        // the ends.
        const bool elasticInOut = static_cast<Type>(t) == Type::ElasticInOut;
        EXPECT_NEAR(it->second(0.f), 0.f, elasticInOut ? 1e-3f : 1e-6f) << t;
        EXPECT_NEAR(it->second(1.f), 1.f, elasticInOut ? 1e-3f : 1e-6f) << t;
    }
}

TEST(EasingCurves, CurvesHaveTheirFamiliesShape) {
    const auto& f = Easing::interpolation();
    struct Case {
        Type type;
        float k;
        float value;
    };
    // Each value is worked out by hand from the curve's formula. For example, CircularIn at 0.6 is
    // 1 - sqrt(1 - 0.36) = 0.2, and BounceIn at 0.8 is one minus BounceOut at 0.2, so 1 - 0.3025 =
    // 0.6975.
    const Case cases[] = {
        {Type::Linear, 0.3f, 0.3f},
        {Type::QuadraticIn, 0.5f, 0.25f},
        {Type::QuadraticOut, 0.5f, 0.75f},
        {Type::QuadraticInOut, 0.25f, 0.125f},
        {Type::QuadraticInOut, 0.75f, 0.875f},
        {Type::CubicIn, 0.5f, 0.125f},
        {Type::CubicOut, 0.5f, 0.875f},
        {Type::CubicInOut, 0.75f, 0.9375f},
        {Type::QuarticIn, 0.5f, 0.0625f},
        {Type::QuarticOut, 0.5f, 0.9375f},
        {Type::QuarticInOut, 0.25f, 0.03125f},
        {Type::SinusoidalIn, 0.5f, 1.f - std::cos(0.25f * 3.14159265f)},
        {Type::SinusoidalOut, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Type::SinusoidalInOut, 0.5f, 0.5f},
        {Type::ExponentialIn, 0.5f, std::pow(2.f, -5.f)},
        {Type::ExponentialOut, 0.5f, 1.f - std::pow(2.f, -5.f)},
        {Type::ExponentialInOut, 0.25f, 0.5f * std::pow(2.f, -5.f)},
        {Type::CircularIn, 0.6f, 0.2f},
        {Type::CircularOut, 0.4f, 0.8f},
        {Type::CircularInOut, 0.5f, 0.5f},
        {Type::ElasticOut, 0.1f, 1.f + std::pow(2.f, -1.f) * std::sin(0.f)},
        {Type::ElasticIn, 0.9f, -std::pow(2.f, -1.f) * std::sin((-0.2f) * 2.f * 3.14159265f / 0.4f)},
        {Type::BackIn, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Type::BackOut, 0.5f, 0.25f * (2.70158f * -0.5f + 1.70158f) + 1.f},
        {Type::BackInOut, 0.25f, 0.5f * (0.25f * (3.5949095f * 0.5f - 2.5949095f))},
        {Type::BounceOut, 0.2f, 7.5625f * 0.04f},
        {Type::BounceOut, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
        {Type::BounceIn, 0.8f, 1.f - 7.5625f * 0.04f},
        {Type::BounceInOut, 0.5f, 0.5f},
    };
    for (const auto& c : cases) EXPECT_NEAR(f.at(c.type)(c.k), c.value, 1e-5f) << static_cast<int>(c.type) << " at " << c.k;
    // Back and Elastic overshoot their ends; the tween cuts that off.
    EXPECT_GT(f.at(Type::BackOut)(0.7f), 1.f);
    EXPECT_LT(f.at(Type::BackIn)(0.2f), 0.f);
    EXPECT_GT(f.at(Type::ElasticOut)(0.15f), 1.f);
}

TEST_F(ValueTween, ALinearTweenCallsOncePerFrameThenTheEndThenCompletes) {
    Step(0.25f);  // the frame time the first step sees
    std::vector<float> values;
    std::vector<std::string> order;
    BehaviourExtension::Tween(host, 0.f, 10.f, 1.f, [&](float v) { values.push_back(v); order.push_back("value"); },
                              [&] { order.push_back("done"); });
    EXPECT_EQ(values, (std::vector<float>{0.f}));  // the first step runs at once
    Step(0.25f, 4);
    EXPECT_EQ(values, (std::vector<float>{0.f, 2.5f, 5.f, 7.5f, 10.f}));
    EXPECT_EQ(order.back(), "done");
    // Five values and one "done" make six entries, so completion is reported once and after the
    // last value.
    EXPECT_EQ(order.size(), 6u);
    Step(0.25f, 3);
    EXPECT_EQ(values.size(), 5u);
}

TEST_F(ValueTween, AnOvershootingCurveNeverPassesTheEnds) {
    Step(1.f / 60.f);
    std::vector<float> values;
    BehaviourExtension::Tween(host, 0.f, 1.f, 0.5f, [&](float v) { values.push_back(v); }, Type::BackOut);
    // Half a second is about 30 frames at this rate, so 40 frames run well past the end.
    Step(1.f / 60.f, 40);
    ASSERT_GT(values.size(), 30u);
    for (float v : values) {
        EXPECT_LE(v, 1.f);
        EXPECT_GE(v, 0.f);
    }
    EXPECT_EQ(values.back(), 1.f);
    // BackOut first reaches 1 at about k = 0.37, so more than half of the frames are cut to
    // exactly 1.
    EXPECT_GT(std::count(values.begin(), values.end(), 1.f), 2);  // held at the end while the curve overshoots
}

TEST_F(ValueTween, TheTweenFollowsTheGameClock) {
    Step(0.1f);
    int calls = 0;
    bool done = false;
    // Start and end are equal on purpose: the tween must still last its full 0.3 seconds, three
    // frames of 0.1.
    BehaviourExtension::Tween(host, 5.f, 5.f, 0.3f, [&](float) { ++calls; }, [&] { done = true; });
    sk::Time::setTimeScale(0.f);
    Step(0.1f, 10);
    EXPECT_FALSE(done);  // no game time passes
    sk::Time::setTimeScale(1.f);
    Step(0.1f, 3);
    EXPECT_TRUE(done);
}

TEST_F(ValueTween, ItStopsWithItsObjectButNotWithItsComponent) {
    Step(0.1f);
    std::vector<float> values;
    bool done = false;
    BehaviourExtension::Tween(host, 0.f, 1.f, 1.f, [&](float v) { values.push_back(v); }, [&] { done = true; });
    host->SetEnabled(false);
    Step(0.1f, 3);
    // One value from the call itself and three from the frames: a disabled component does not stop
    // its tween.
    EXPECT_EQ(values.size(), 4u);
    host->sceneObject()->SetActive(false);
    Step(0.1f, 20);
    EXPECT_EQ(values.size(), 4u);
    EXPECT_FALSE(done);

    host->sceneObject()->SetActive(true);
    const auto id = BehaviourExtension::Tween(host, 0.f, 1.f, 1.f, [&](float v) { values.push_back(v); }, [&] { done = true; });
    host->StopSequence(id);
    Step(0.1f, 20);
    // Only the immediate value of the second tween is added. The first one, cut off by the
    // inactive object, does not resume when the object is active again.
    EXPECT_EQ(values.size(), 5u);
    EXPECT_FALSE(done);
}

TEST_F(ValueTween, NoActionNoCallsAndNoDurationOnlyTheEnd) {
    bool done = false;
    // Without an action the completion callback is dropped as well, even after more than the full
    // duration.
    BehaviourExtension::Tween(host, 0.f, 1.f, 1.f, nullptr, [&] { done = true; });
    Step(0.1f, 20);
    EXPECT_FALSE(done);

    std::vector<float> values;
    // With no duration the end value and the completion both arrive inside the call, with no frame
    // run.
    BehaviourExtension::Tween(host, 0.f, 4.f, 0.f, [&](float v) { values.push_back(v); }, [&] { done = true; });
    EXPECT_EQ(values, (std::vector<float>{4.f}));
    EXPECT_TRUE(done);
}

TEST_F(ValueTween, AnUnknownEasingFailsAtTheFirstStep) {
    std::vector<float> values;
    BehaviourExtension::Tween(host, 0.f, 1.f, 1.f, [&](float v) { values.push_back(v); }, static_cast<Type>(99));
    // The lookup of the curve fails before any value is passed on, and the failure ends up as one
    // logged exception instead of reaching the caller.
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(log_.Count(sk::LogKind::Exception), 1) << log_.Dump();
}

}  // namespace
