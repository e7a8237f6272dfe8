#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/WallClock.h"

namespace sk {
namespace {

class RealTime : public ::testing::Test {
protected:
    void TearDown() override {
        WallClock::SetForTests(nullptr);
        Time::SetRealtimeFromSteadyClock(false);
        Time::Reset();
    }
};

// Headless frames are the clock: real time moves by each frame's unscaled delta, whatever the time
// scale, and a reset of the frame clocks never takes it back.
TEST_F(RealTime, FollowsTheFramesUnscaledAndNeverRunsBack) {
    const double start = Time::realtimeSinceStartup();
    double expected = start;
    Time::setTimeScale(0.f);
    for (int i = 0; i < 6; ++i) {
        Time::BeginFrame(1.f / 60.f);
        expected += 1.f / 60.f;
    }
    EXPECT_EQ(Time::realtimeSinceStartup(), expected);
    EXPECT_EQ(Time::time(), 0.0);

    Time::Reset();
    EXPECT_EQ(Time::realtimeSinceStartup(), expected);
    for (float odd : {-1.f, 0.f, std::numeric_limits<float>::quiet_NaN()}) {
        Time::BeginFrame(odd);
        EXPECT_EQ(Time::realtimeSinceStartup(), expected) << odd;
    }
}

// A window moves real time onto the steady clock and back; it carries on from where it stood.
TEST_F(RealTime, MovesOntoTheSteadyClockAndBackWithoutRunningBack) {
    for (int i = 0; i < 30; ++i) Time::BeginFrame(1.f / 60.f);
    const double onFrames = Time::realtimeSinceStartup();
    Time::SetRealtimeFromSteadyClock(true);
    EXPECT_TRUE(Time::realtimeFromSteadyClock());
    const double steady = Time::realtimeSinceStartup();
    EXPECT_GE(steady, onFrames);
    Time::BeginFrame(1.f / 60.f);
    EXPECT_GE(Time::realtimeSinceStartup(), steady);

    Time::SetRealtimeFromSteadyClock(false);
    const double back = Time::realtimeSinceStartup();
    EXPECT_GE(back, steady);
    Time::BeginFrame(0.5f);
    EXPECT_EQ(Time::realtimeSinceStartup(), back + 0.5);
}

// On frame time the device's clock moves with the frames too, so what is timed on it (the interstitial
// cooldown) comes out the same however long the frames really took; a test's clock still wins.
TEST_F(RealTime, TheWallClockMovesWithTheFrames) {
    const std::time_t before = WallClock::Now();
    Time::BeginFrame(61.f);
    EXPECT_EQ(WallClock::Now() - before, 61);
    Time::setTimeScale(0.f);
    Time::BeginFrame(1.f);
    EXPECT_EQ(WallClock::Now() - before, 62);

    WallClock::SetForTests([] { return std::time_t{86400}; });
    Time::BeginFrame(5.f);
    EXPECT_EQ(WallClock::Now(), 86400);
}

}  // namespace
}  // namespace sk
