/*
 * Checks the easing functions on their own and then tweens that move a Transform, a registered
 * field or a plain value. A tween made by a test takes its first step in the next frame, at its
 * start value, so one of d seconds ends 60 * d frames after that. The Tween handle stays usable
 * after its tween has ended and reports it through active(). The fixture kills all tweens before
 * and after each test, which lets the tests count the active ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnimationTestTypes.h"
#include "engine/animation/Tween.h"
#include "engine/animation/TweenEasing.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace sk {
namespace {

using test::AnimProbe;

TEST(TweenEasing, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Casts each number below kCount to an Ease, so an ease added to the range is covered too.
    for (int i = 0; i < TweenEasing::kCount; ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_EQ(TweenEasing::Evaluate(e, 0.f), 0.f) << TweenEasing::Name(e);
        EXPECT_EQ(TweenEasing::Evaluate(e, 1.f), 1.f) << TweenEasing::Name(e);
        // Input outside 0 to 1 is limited to the nearest end, and NaN counts as 0. The comparisons
        // are exact, because a tween must land on its target without a rounding error.
        EXPECT_EQ(TweenEasing::Evaluate(e, -2.f), 0.f) << TweenEasing::Name(e);
        EXPECT_EQ(TweenEasing::Evaluate(e, 3.f), 1.f) << TweenEasing::Name(e);
        EXPECT_EQ(TweenEasing::Evaluate(e, NAN), 0.f) << TweenEasing::Name(e);
    }
}

TEST(TweenEasing, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Worked by hand from each formula: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and OutExpo
    // at 0.5 is 1 - 1/32 = 0.96875. InBack and OutBack leave the range from 0 to 1 on purpose, so
    // values below 0 and above 1 are right for them.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},   {Ease::InQuart, 0.5f, 0.0625f},  {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 0.2928932f}, {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},   {Ease::OutExpo, 0.5f, 0.96875f}, {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 0.1339746f}, {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.6f, 1.0993518f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},  {Ease::OutElastic, 0.075f, 1.f - std::pow(2.f, -0.75f) * std::cos(0.075f * 2.f * kPi / 0.3f)},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(TweenEasing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << TweenEasing::Name(c.ease) << " at " << c.t;
}

// Offers one object at the origin; most tests tween its x and read it back with X().
class TweenTest : public test::AnimationWorld {
protected:
    void SetUp() override {
        AnimationWorld::SetUp();
        thing = SceneObject::Create("Thing");
        t = thing->transform();
    }
    float X() const { return t->localPosition().x; }
    SceneObject* thing = nullptr;
    Transform* t = nullptr;
};

TEST_F(TweenTest, StartsInItsFrameAndEndsExactlyOnTime) {
    int completions = 0;
    std::int64_t completedAt = -1;
    Tween tw = Tween::MoveLocal(t, {6.f, 0.f, 0.f}, 0.5f).OnComplete([&] {
        ++completions;
        completedAt = Time::frameCount();
    });
    // The frame of the first step, since none runs while the tween is being made.
    const auto first = Time::frameCount() + 1;
    EXPECT_TRUE(tw.active());
    EXPECT_EQ(tw.target(), t);
    // The first step shows the start value and adds no time.
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 0.f);
    Frames(15);
    EXPECT_NEAR(X(), 3.f, 1e-4f);
    // 29 of the 30 frames are done. The tween must be neither at its end nor completed one frame
    // early.
    Frames(14);
    EXPECT_LT(X(), 6.f);
    EXPECT_EQ(completions, 0);
    Frames(1);  // 30 frames after the first: 0.5 s
    EXPECT_FLOAT_EQ(X(), 6.f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedAt, first + 30);
    EXPECT_FALSE(tw.active());
    // A finished tween no longer runs, so the callback count stays at 1.
    Frames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(TweenTest, EasingShapesTheWay) {
    // Half of the duration is a quarter of the way with InQuad: 0.25 * 8 = 2.
    Tween::MoveLocal(t, {8.f, 0.f, 0.f}, 1.f).SetEase(Ease::InQuad);
    Frames(31);
    EXPECT_NEAR(X(), 2.f, 1e-3f);
    auto* other = SceneObject::Create("Other")->transform();
    // A curve as the ease: straight to the end in the first half, then held.
    Tween::MoveLocal(other, {4.f, 0.f, 0.f}, 1.f).SetEase(AnimationCurve::Linear(0.f, 0.f, 0.5f, 1.f));
    // 15 frames after the first step, at 0.25 of the duration, the curve reads 0.5, which is 2 of
    // 4 units.
    Frames(16);
    EXPECT_NEAR(other->localPosition().x, 2.f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(other->localPosition().x, 4.f, 1e-3f);
}

TEST_F(TweenTest, ADelayedTweenStartsFromWhereTheValueStandsThen) {
    Tween::MoveLocal(t, {10.f, 0.f, 0.f}, 0.5f).SetDelay(0.25f);
    Frames(5);
    // Moved while the delay still runs. The tween reads its start only when the delay is over, so
    // it goes from 4 and not from 0.
    t->setLocalPosition({4.f, 0.f, 0.f});
    Frames(11);  // 15 frames: the delay has passed, the tween takes its start
    EXPECT_FLOAT_EQ(X(), 4.f);
    // Half of the way from 4 to 10 is 7; with a start of 0 it would be 5.
    Frames(15);
    EXPECT_NEAR(X(), 7.f, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(X(), 10.f);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    auto* a = SceneObject::Create("A")->transform();
    auto* b = SceneObject::Create("B")->transform();
    auto* c = SceneObject::Create("C")->transform();
    int doneA = 0, doneB = 0;
    Tween::MoveLocal(a, {6.f, 0.f, 0.f}, 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++doneA; });
    // Without a loop type each pass starts again from the beginning.
    Tween::MoveLocal(b, {6.f, 0.f, 0.f}, 0.5f).SetLoops(2).OnComplete([&] { ++doneB; });
    Tween forever = Tween::MoveLocal(c, {6.f, 0.f, 0.f}, 0.5f).SetLoops(-1, LoopType::Yoyo);
    // 45 frames are one and a half passes. Yoyo on its way back and Restart on its way out both
    // stand at 3 here; the end of the pass tells them apart.
    Frames(1 + 45);  // half way back in the second pass
    EXPECT_NEAR(a->localPosition().x, 3.f, 1e-3f);
    EXPECT_NEAR(b->localPosition().x, 3.f, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(a->localPosition().x, 0.f);
    EXPECT_FLOAT_EQ(b->localPosition().x, 6.f);
    // OnComplete runs once after the last pass, not after each one.
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(doneB, 1);
    // 20 more passes. A loop count of -1 has no end, so only Kill stops this tween.
    Frames(600);
    EXPECT_TRUE(forever.active());
    forever.Kill();
    EXPECT_FALSE(forever.active());
}

TEST_F(TweenTest, RelativeAndRotationTheShortWay) {
    t->setLocalPosition({2.f, 0.f, 0.f});
    // The target is an offset from the start: 2 + 1 = 3.
    Tween::MoveLocal(t, {1.f, 0.f, 0.f}, 0.25f).SetRelative();
    t->setLocalEulerAngles({0.f, 0.f, 350.f});
    // From 350 to 10 the tween goes 20 degrees forward through 0, not 340 back.
    Tween::RotateLocal(t, {0.f, 0.f, 10.f}, 0.5f);
    Frames(16);
    EXPECT_FLOAT_EQ(X(), 3.f);
    EXPECT_NEAR(t->up().x, 0.f, 1e-4f);  // half way from -10 to +10 degrees: upright
    auto* spinner = SceneObject::Create("Spinner")->transform();
    // A relative rotation keeps its full amount. Taken the short way, 360 degrees would be no turn
    // at all, and the half-way check would find the object upright.
    Tween::RotateLocal(spinner, {0.f, 0.f, 360.f}, 1.f).SetRelative();
    Frames(31);
    EXPECT_NEAR(spinner->up().y, -1.f, 1e-4f);  // half a turn
}

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
    int done = 0;
    Tween one = Tween::MoveLocal(t, {6.f, 0.f, 0.f}, 1.f).OnComplete([&] { ++done; });
    Frames(10);
    // A plain Kill leaves the value where it stands and does not call OnComplete.
    one.Kill();
    EXPECT_EQ(done, 0);
    const float stopped = X();
    Frames(10);
    EXPECT_FLOAT_EQ(X(), stopped);
    Tween two = Tween::MoveLocal(t, {9.f, 0.f, 0.f}, 1.f).OnComplete([&] { ++done; });
    Frames(2);
    // With true the tween jumps to its end value and runs the callback, all within the call.
    two.Kill(true);
    EXPECT_FLOAT_EQ(X(), 9.f);
    EXPECT_EQ(done, 1);
    Tween::Scale(t, {2.f, 2.f, 2.f}, 1.f);
    Tween::MoveLocal(t, {0.f, 0.f, 0.f}, 1.f).OnComplete([&] { ++done; });
    // Both tweens of the transform are completed before either has had a step, and the result is
    // the number killed. Only the second has a callback, so `done` rises by one.
    EXPECT_EQ(Tween::KillTweensOf(t, true), 2);
    EXPECT_EQ(t->localScale(), Vector3(2.f, 2.f, 2.f));
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Tween::KillTweensOf(t), 0);
}

TEST_F(TweenTest, DiesSilentlyWithItsTarget) {
    int done = 0;
    auto* probe = thing->AddComponent<AnimProbe>();
    Tween move = Tween::MoveLocal(t, {6.f, 0.f, 0.f}, 0.5f).OnComplete([&] { ++done; });
    Tween fade = Tween::Fade(probe, 0.f, 0.5f).OnComplete([&] { ++done; });
    float seen = -1.f;
    // The first argument ties a plain value to an object: this tween has to end with the probe,
    // although its setter never touches it.
    Tween value = Tween::Value(probe, 0.f, 1.f, 0.5f, [&](float v) { seen = v; });
    Frames(10);
    Object::Destroy(thing);
    // Goes beyond the 30 frames that the tweens would have needed, so a survivor would have
    // completed by now.
    Frames(40);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(move.active());
    EXPECT_FALSE(fade.active());
    EXPECT_FALSE(value.active());
    EXPECT_LT(seen, 1.f);
    EXPECT_EQ(Tween::activeCount(), 0);
    move.Kill(true);  // nothing left to complete
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    auto* other = SceneObject::Create("Other")->transform();
    int done = 0;
    Tween::MoveLocal(t, {6.f, 0.f, 0.f}, 0.5f);
    Tween::MoveLocal(other, {6.f, 0.f, 0.f}, 0.5f).SetUnscaled().OnComplete([&] { ++done; });
    Time::setTimeScale(0.f);
    // Enough for the unscaled tween to finish. The scaled one takes its first step at 0 and stays
    // there.
    Frames(31);
    EXPECT_FLOAT_EQ(X(), 0.f);
    EXPECT_FLOAT_EQ(other->localPosition().x, 6.f);
    EXPECT_EQ(done, 1);
    Time::setTimeScale(1.f);
    // 30 frames are enough here, not 31, because the first step was already taken during the
    // pause.
    Frames(30);
    EXPECT_FLOAT_EQ(X(), 6.f);
}

TEST_F(TweenTest, RegisteredValuesByName) {
    auto* probe = thing->AddComponent<AnimProbe>();
    Tween::Float(probe, "alpha", 0.f, 0.5f);
    // From white to blue only red and green change, so half way red is 0.5 and blue is still 1.
    Tween::ToColor(probe, {0.f, 0.f, 1.f, 1.f}, 0.5f);
    Frames(16);
    EXPECT_NEAR(probe->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(probe->color.r, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(probe->color.b, 1.f);
    // Lets the colour tween finish first, so that Fade is the only one writing to the colour.
    Frames(15);
    Tween::Fade(probe, 0.f, 0.5f);
    Frames(16);
    EXPECT_NEAR(probe->color.a, 0.5f, 1e-4f);
    // "label" is a registered field but holds text, which cannot be tweened. The call logs an
    // error and returns a handle that is not active.
    EXPECT_FALSE(Tween::Float(probe, "label", 1.f, 1.f).active());
    EXPECT_TRUE(log_.Contains(LogKind::Error, "tween of \"label\" not made"));
    // A Transform as the target for a colour, or no target at all, also gives an inactive handle
    // and does not throw.
    EXPECT_FALSE(Tween::ToColor(thing->transform(), Color::black(), 1.f).active());
    EXPECT_FALSE(Tween::MoveLocal(nullptr, {}, 1.f).active());
}

TEST_F(TweenTest, PlainValuesAndChains) {
    // The setters refer to these locals. The vector tween is still running when the test ends, and
    // KillAll in TearDown ends it before another step could call its setter.
    std::vector<float> values;
    Vector3 lastVector;
    Color lastColor;
    // A duration of 4 frames gives 5 values, as the first step counts as time 0: 0, 2.5, 5, 7.5
    // and 10.
    Tween::Value(nullptr, 0.f, 10.f, 4.f / 60.f, [&](float v) { values.push_back(v); }).OnComplete([&] {
        // Made during the animation step: it takes its first step in the same one.
        Tween::Value(nullptr, Vector3{0, 0, 0}, Vector3{0, 2, 0}, 1.f, [&](Vector3 v) { lastVector = v; });
    });
    Tween::Value(nullptr, Color::black(), Color::white(), 0.5f, [&](Color c) { lastColor = c; });
    Frames(5);
    ASSERT_EQ(values.size(), 5u);
    EXPECT_FLOAT_EQ(values.front(), 0.f);
    EXPECT_NEAR(values[2], 5.f, 1e-4f);
    EXPECT_FLOAT_EQ(values.back(), 10.f);
    EXPECT_EQ(lastVector, Vector3(0, 0, 0));
    // The chained tween took its first step in the frame that completed the one before, so these
    // 30 frames bring it to exactly half of 2.
    Frames(30);
    EXPECT_NEAR(lastVector.y, 1.f, 1e-3f);
    EXPECT_EQ(lastColor, Color::white());
}

TEST_F(TweenTest, AZeroDurationEndsInItsFirstStep) {
    int done = 0;
    Tween::MoveLocal(t, {3.f, 0.f, 0.f}, 0.f).OnComplete([&] { ++done; });
    // With no duration the first step is also the last: it writes the target and completes.
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 3.f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, AFailingSetterEndsTheTween) {
    int calls = 0;
    Tween tw = Tween::Value(nullptr, 0.f, 1.f, 1.f, [&](float) {
        ++calls;
        // The exception must not leave the step. It is logged once and the tween is dropped.
        throw std::runtime_error("setter failed");
    });
    // A tween that lived on would call its setter in each of these frames.
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tw.active());
    EXPECT_EQ(log_.Count(LogKind::Exception, {"setter failed"}), 1) << log_.Dump();
}

}  // namespace
}  // namespace sk
